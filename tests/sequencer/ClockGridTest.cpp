// Step times against a grid computed independently from the tempo, over minutes of audio and many block sizes:
// no drift, and no step lost or doubled at block edges, with shuffled hits and flams that cross them.
#include "Recorder.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vx::test
{
namespace
{
constexpr int shuffleSetting = 6; // SHUFFLE 7
constexpr int flamSetting = 7;    // FLAM 8, 48 ms
constexpr double grace = 0.55 * 0.72;
constexpr std::int64_t minutes = 3;

struct GridCase
{
    double sampleRate;
    int blockSize;
    double bpm;
    int scale;
};

std::string name(const GridCase& c)
{
    return std::to_string(static_cast<int>(c.sampleRate)) + " Hz, blocks of " + std::to_string(c.blockSize) + ", " +
           std::to_string(c.bpm) + " BPM, scale " + std::to_string(c.scale);
}

// Every step: a flammed Bass Drum and a plain Rim Shot, shuffled.
void writeDensePattern(Sequencer& seq, int scale)
{
    Pattern& p = seq.patterns[0];
    p.rows[BD].store(0xffff);
    p.rows[RS].store(0xffff);
    p.flamSteps.store(0xffff);
    p.shuffle.store(shuffleSetting);
    p.flam.store(flamSetting);
    p.scale.store(scale);
}

// Hits of one kind, in time order, must sit on grid positions first + k x step (+ the shuffle on odd steps) for
// k = 0, 1, 2 ... with nothing missing or extra up to the end of the run. roundToNearest says whether a position
// between samples rounds (DAW) or is cut to the sample before it (internal clock).
void expectOnGrid(const std::vector<std::int64_t>& times, double step, double first, int shuffle, std::int64_t end,
                  bool roundToNearest, const std::string& what)
{
    constexpr double eps = 1.0e-4;
    std::size_t k = 0;
    for (;; ++k)
    {
        const double exact = first + static_cast<double>(k) * step + (k % 2 == 1 ? shuffle : 0);
        const double latest = roundToNearest ? std::floor(exact + 0.5) : std::floor(exact);
        if (latest >= static_cast<double>(end) - eps)
            break;
        ASSERT_LT(k, times.size()) << what << ": step " << k << " missing";
        const double t = static_cast<double>(times[k]);
        if (roundToNearest)
            ASSERT_LE(std::abs(t - exact), 0.5 + eps) << what << ": step " << k;
        else
            ASSERT_TRUE(t <= exact + eps && t > exact - 1.0 - eps)
                << what << ": step " << k << " at " << t << ", grid " << exact;
    }
    EXPECT_EQ(times.size(), k) << what << ": steps beyond the grid";
}

std::vector<std::int64_t> timesAtLevel(const Recorder& r, int instrument, double level)
{
    std::vector<std::int64_t> out;
    for (const auto& h : r.hits)
        if (h.instrument == instrument && std::abs(h.level - level) < 1.0e-4)
            out.push_back(h.time);
    std::sort(out.begin(), out.end()); // held-over hits are triggered after the block's first hits
    return out;
}

void expectDenseGrid(const Recorder& r, const GridCase& c, double step, bool roundToNearest)
{
    const int shuffle = static_cast<int>(shuffleSetting * 0.055 * step);
    const int flam = static_cast<int>((4 * flamSetting + 20) * 0.001 * c.sampleRate);
    const std::string what = name(c);
    expectOnGrid(timesAtLevel(r, RS, 0.72), step, 0.0, shuffle, r.clock, roundToNearest, what + ", rim shot");
    expectOnGrid(timesAtLevel(r, BD, grace), step, 0.0, shuffle, r.clock, roundToNearest, what + ", flam grace");
    // The main hit keeps its distance to the grace note, whatever block it falls into.
    const auto graceTimes = timesAtLevel(r, BD, grace);
    const auto mainTimes = timesAtLevel(r, BD, 0.72);
    ASSERT_LE(mainTimes.size(), graceTimes.size()) << what;
    EXPECT_GE(mainTimes.size() + 3, graceTimes.size()) << what;
    for (std::size_t i = 0; i < mainTimes.size(); ++i)
        ASSERT_EQ(mainTimes[i] - graceTimes[i], flam) << what << ": flam " << i;
}

class InternalClockGrid : public ::testing::TestWithParam<GridCase>
{
};

TEST_P(InternalClockGrid, StepsStayOnTheGrid)
{
    const GridCase c = GetParam();
    Recorder r;
    r.sampleRate = c.sampleRate;
    writeDensePattern(*r.seq, c.scale);
    r.startInternal();
    r.run(minutes * 60 * static_cast<std::int64_t>(c.sampleRate), c.blockSize, c.bpm);

    const double step = 60.0 / c.bpm / (c.scale == 2 ? 8.0 : 4.0) * c.sampleRate;
    expectDenseGrid(r, c, step, false);
}

std::vector<GridCase> internalCases()
{
    std::vector<GridCase> cases;
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (int block : { 1, 37, 512, 4096 })
        {
            cases.push_back({ rate, block, 133.7, 0 });
            cases.push_back({ rate, block, 290.0, 2 }); // shuffle and flam reach past the next step
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(RatesAndBlocks, InternalClockGrid, ::testing::ValuesIn(internalCases()));

class DawClockGrid : public ::testing::TestWithParam<GridCase>
{
};

TEST_P(DawClockGrid, StepsFollowTheHostsQuarterNotes)
{
    const GridCase c = GetParam();
    Recorder r;
    r.sampleRate = c.sampleRate;
    r.seq->sync.store(Sequencer::syncDaw);
    writeDensePattern(*r.seq, c.scale);

    const double quartersPerSample = c.bpm / 60.0 / c.sampleRate;
    const std::int64_t total = minutes * 60 * static_cast<std::int64_t>(c.sampleRate);
    while (r.clock < total)
    {
        const int n = static_cast<int>(std::min<std::int64_t>(c.blockSize, total - r.clock));
        r.block(n, 120.0, { true, static_cast<double>(r.clock) * quartersPerSample, c.bpm });
    }

    const double step = 60.0 / c.bpm / (c.scale == 2 ? 8.0 : 4.0) * c.sampleRate;
    expectDenseGrid(r, c, step, true);
}

std::vector<GridCase> dawCases()
{
    std::vector<GridCase> cases;
    for (double rate : { 44100.0, 48000.0 })
        for (int block : { 1, 37, 512, 4096 })
        {
            cases.push_back({ rate, block, 127.0, 0 });
            cases.push_back({ rate, block, 290.0, 2 });
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(RatesAndBlocks, DawClockGrid, ::testing::ValuesIn(dawCases()));
} // namespace
} // namespace vx::test
