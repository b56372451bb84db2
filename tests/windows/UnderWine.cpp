/*
 * Runs the Windows build under Wine and compares its renders with this machine's. Paths are turned
 * into their Wine drive Z: form. Programs run with the prefix and a silenced debug channel set in
 * this process's environment. Renders are compared by where each channel pair's hits fall and by
 * their single largest sample difference.
 */
#include "UnderWine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fs = std::filesystem;

std::string windowsPath(const fs::path& p)
{
    // For example, /tmp/a/b.wav becomes "Z:\tmp\a\b.wav", quotes included.
    std::string s = "Z:" + p.string();
    std::replace(s.begin(), s.end(), '/', '\\');
    return "\"" + s + "\"";
}

HostResult runUnderWine(const fs::path& prefix, const std::string& arguments)
{
    // The variables are set in this process's own environment, overwriting any earlier value, so
    // they reach the child and also stay for every program started afterwards.
    setenv("WINEPREFIX", prefix.c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
    return runProgram(VEXMOR_WINE, arguments);
}

void waitForWine(const fs::path& prefix)
{
    setenv("WINEPREFIX", prefix.c_str(), 1);
    runProgram((fs::path(VEXMOR_WINE).parent_path() / "wineserver").string(), "-w");
}

std::vector<std::size_t> hitsOf(const Wav& wav, int channel)
{
    const auto frames = wav.frames();
    const auto at = [&](std::size_t frame) {
        return std::fabs(
            wav.samples[frame * static_cast<std::size_t>(wav.channels) + static_cast<std::size_t>(channel)]);
    };
    float peak = 0.0f;
    for (std::size_t f = 0; f < frames; ++f)
        peak = std::max(peak, at(f));
    std::vector<std::size_t> hits;
    // A rise within rate / 50 frames (20 ms, so 960 frames at 48000) of the last hit is not
    // counted. A silent channel has a peak of 0 and so gives no hits.
    const auto refractory = static_cast<std::size_t>(wav.rate / 50);
    for (std::size_t f = 1; f < frames; ++f)
        if (peak > 0.0f && at(f) >= 0.5f * peak && at(f - 1) < 0.5f * peak &&
            (hits.empty() || f - hits.back() > refractory))
            hits.push_back(f);
    return hits;
}

void expectSameRender(const Wav& windows, const Wav& linux)
{
    ASSERT_EQ(windows.channels, linux.channels);
    ASSERT_EQ(windows.rate, linux.rate);
    ASSERT_EQ(windows.frames(), linux.frames());
    // The main pair, then a pair for each sound's own output.
    for (int channel = 0; channel < linux.channels; channel += 2)
        EXPECT_EQ(hitsOf(windows, channel), hitsOf(linux, channel)) << "channel " << channel;

    // The two toolchains' maths libraries may round differently in the last bits.
    constexpr float tolerance = 1e-5f;
    std::size_t worst = 0;
    for (std::size_t i = 0; i < linux.samples.size(); ++i)
        if (std::fabs(windows.samples[i] - linux.samples[i]) > std::fabs(windows.samples[worst] - linux.samples[worst]))
            worst = i;
    EXPECT_LE(std::fabs(windows.samples[worst] - linux.samples[worst]), tolerance)
        << "frame " << worst / static_cast<std::size_t>(linux.channels) << ", channel "
        << worst % static_cast<std::size_t>(linux.channels);
}
