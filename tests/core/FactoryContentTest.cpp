/*
 * Checks that loading factory content fills a processor's pattern memory, tracks, chain, panel
 * selection and sound parameters from a preset row, and that values outside those stay as they
 * were. Each test builds a real processor and reaches its internals through instanceOf. Several
 * tests first overwrite state with scribble, so that a load has to replace it, then call
 * vx::loadFactoryContent and read back step masks and parameter values. The helpers translate
 * between the host's 0..1 values and each parameter's own range. The last test renders audio
 * through ProcessorFixture to check that each genre's first preset is audible and stays under the
 * limiter.
 */
#include "FactoryContent.h"
#include "FactoryPresets.h"
#include "Limiter.h"
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace
{
// Builds a step bit mask from 1-based step numbers, where step n sets bit n-1; for example { 1, 5,
// 9, 13, 16 } sets bits 0, 4, 8, 12 and 15, giving 0x9111.
constexpr std::uint32_t stepsMask(std::initializer_list<int> stepsFromOne)
{
    std::uint32_t mask = 0;
    for (const int s : stepsFromOne)
        mask |= 1u << (s - 1);
    return mask;
}

// Converts the host's 0..1 value back into the parameter's own range, so tests can compare against
// plain numbers such as a tempo of 138.
float plain(VexmorAudioProcessor& p, const char* id)
{
    return instanceOf(p).parameters.getParameter(id)->convertFrom0to1(
        instanceOf(p).parameters.getParameter(id)->getValue());
}

// Converts a value in the parameter's own range to 0..1 and sets it through the host-notifying
// path, the same route an automation change takes.
void setPlain(VexmorAudioProcessor& p, const char* id, float value)
{
    auto* parameter = instanceOf(p).parameters.getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

// Keys each ranged parameter's 0..1 value by its ID; parameters that are not RangedAudioParameter
// are skipped, so comparing two of these maps ignores them.
std::map<juce::String, float> allValues(VexmorAudioProcessor& p)
{
    std::map<juce::String, float> values;
    for (auto* parameter : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
            values[ranged->getParameterID()] = ranged->getValue();
    return values;
}

// A cleared pattern has no steps or strong hits in any row, no flammed step, a last step of 16,
// and scale, shuffle and flam at their defaults; a load leaves unused patterns, such as pattern 70
// below, in this state.
bool isCleared(const vx::Pattern& pattern)
{
    for (int r = 0; r < vx::numRows; ++r)
        if (pattern.rows[static_cast<std::size_t>(r)] != 0 || pattern.strong[static_cast<std::size_t>(r)] != 0)
            return false;
    return pattern.flamSteps == 0 && pattern.lastStep == 16 && pattern.scale == 0 && pattern.shuffle == 0 &&
           pattern.flam == vx::Pattern::defaultFlam;
}

// Leaves a little of everything that a load must replace.
void scribble(VexmorAudioProcessor& p)
{
    // Pattern 70, track 2 and the chain are all places that row zero leaves empty, so anything a
    // load fails to overwrite shows up as a failure.
    instanceOf(p).sequencer().patterns[70].set(vx::HT, 5, vx::Pattern::stepStrong);
    instanceOf(p).sequencer().patterns[70].lastStep = 7;
    instanceOf(p).sequencer().tracks[2].length = 5;
    instanceOf(p).sequencer().tracks[2].measures[1] = 9;
    instanceOf(p).sequencer().chainStart = 3;
    instanceOf(p).sequencer().chainEnd = 5;
    instanceOf(p).control().restoreSelection(1, 2, 7);
    setPlain(p, "sd_tune", 7);
    setPlain(p, "cc_decay", 0.1f);
}
} // namespace

// A fresh processor already holds factory row zero in slot index 0 and does not count as edited.
TEST(FactoryContent, ANewMachineStartsWithSlotOneAndIsClean)
{
    VexmorAudioProcessor p;
    EXPECT_EQ(instanceOf(p).sequencer().patterns[0].rows[vx::BD].load(), stepsMask({ 1, 5, 9, 13, 16 }));
    EXPECT_FLOAT_EQ(plain(p, "tempo"), 138.0f);
    EXPECT_EQ(instanceOf(p).sequencer().tracks[0].length.load(), 8);
    EXPECT_FALSE(instanceOf(p).slots().dirty.load());
    EXPECT_EQ(instanceOf(p).slots().slot.load(), 0);
}

TEST(FactoryContent, RowZeroFillsPatternsTrackTempoAndSounds)
{
    VexmorAudioProcessor p;
    scribble(p);
    vx::loadFactoryContent(instanceOf(p).parts(), 0);
    auto& s = instanceOf(p).sequencer();

    const auto& main = s.patterns[0];
    EXPECT_EQ(main.rows[vx::BD].load(), stepsMask({ 1, 5, 9, 13, 16 }));
    EXPECT_EQ(main.strong[vx::BD].load(), stepsMask({ 1, 5, 9, 13 }));
    EXPECT_EQ(main.rows[vx::CH].load(), 0xFFFFu);
    EXPECT_EQ(main.strong[vx::CH].load(), stepsMask({ 3, 7, 11, 15 }));
    // Row zero also fills patterns 32 and 48: pattern 32 holds only an accent on step 16 (mask
    // 0x8000) with no strong hit, and pattern 48 holds a single CC on step 1.
    EXPECT_EQ(s.patterns[32].rows[vx::accentRow].load(), stepsMask({ 16 }));
    EXPECT_EQ(s.patterns[32].strong[vx::accentRow].load(), 0u);
    EXPECT_EQ(s.patterns[48].rows[vx::CC].load(), stepsMask({ 1 }));
    EXPECT_TRUE(isCleared(s.patterns[70]));

    // Row zero's track is eight measures long, with entries 16 and 32 in the fourth and eighth
    // measures and 0 elsewhere; track 2, scribbled to length 5, must come back empty.
    const int track[] = { 0, 0, 0, 16, 0, 0, 0, 32 };
    ASSERT_EQ(s.tracks[0].length.load(), 8);
    for (int m = 0; m < 8; ++m)
        EXPECT_EQ(s.tracks[0].measures[static_cast<std::size_t>(m)].load(), track[m]);
    EXPECT_EQ(s.tracks[2].length.load(), 0);
    EXPECT_EQ(s.tracks[2].measures[1].load(), 0);

    // The load also resets the sound parameters: sd_tune, scribbled to 7, returns to 0, and
    // cc_decay returns from 0.1 to 0.6.
    EXPECT_FLOAT_EQ(plain(p, "tempo"), 138.0f);
    EXPECT_FLOAT_EQ(plain(p, "bd_tune"), 1.0f);
    EXPECT_FLOAT_EQ(plain(p, "sd_tune"), 0.0f);
    EXPECT_NEAR(plain(p, "sd_level"), 0.737f, 1e-6f);
    EXPECT_NEAR(plain(p, "cc_decay"), 0.6f, 1e-6f);
    EXPECT_EQ(s.chainStart.load(), 0);
    EXPECT_EQ(s.chainEnd.load(), 0);
    EXPECT_EQ(instanceOf(p).control().bank(), 0);
    EXPECT_EQ(instanceOf(p).control().group(), 0);
    EXPECT_EQ(instanceOf(p).control().ptn(), 0);
}

TEST(FactoryContent, FlamsStrongHitsAndShuffleReachTheirPatterns)
{
    VexmorAudioProcessor p;
    vx::loadFactoryContent(instanceOf(p).parts(), 4); // "SIGNAL DRIVE", its fill ends in a flammed snare roll
    const auto& fill = instanceOf(p).sequencer().patterns[32];
    // Only step 16 is flammed (mask 0x8000), while the snare's strong hits sit on steps 15 and 16
    // (mask 0xC000).
    EXPECT_EQ(fill.flamSteps.load(), stepsMask({ 16 }));
    EXPECT_EQ(fill.strong[vx::SD].load(), stepsMask({ 15, 16 }));

    vx::loadFactoryContent(instanceOf(p).parts(), 180); // "BRONX HEAD", shuffle 2
    // Only patterns 0, 16, 32 and 48 take the preset's shuffle of 2; any other pattern must read
    // 0, and a failure prints the index that went wrong.
    for (int i = 0; i < vx::numPatterns; ++i)
        EXPECT_EQ(instanceOf(p).sequencer().patterns[static_cast<std::size_t>(i)].shuffle.load(),
                  i % 16 == 0 && i < 64 ? 2 : 0)
            << i;
}

TEST(FactoryContent, AnIndexOutsideTheTableLeavesABlankMachine)
{
    VexmorAudioProcessor p;
    scribble(p);
    // Tempo, volume, an output and a mute are moved away from their defaults, so the check below
    // can tell which values survive the load.
    setPlain(p, "tempo", 100);
    setPlain(p, "volume", 0.3f);
    setPlain(p, "out_3", 1);
    setPlain(p, "mute_5", 1);
    const auto before = allValues(p);

    // -1 and numFactoryPresets are the first indices past each end of the table.
    for (const int index : { -1, vx::numFactoryPresets })
    {
        vx::loadFactoryContent(instanceOf(p).parts(), index);
        for (const auto& pattern : instanceOf(p).sequencer().patterns)
            EXPECT_TRUE(isCleared(pattern));
        for (const auto& track : instanceOf(p).sequencer().tracks)
            EXPECT_EQ(track.length.load(), 0);
        EXPECT_EQ(instanceOf(p).sequencer().tracks[2].measures[1].load(), 0);
        // Sound parameters other than tempo and volume fall back to their defaults; tempo, volume
        // and every non-sound parameter, such as outputs and mutes, must keep the value they held
        // before the load.
        for (const auto& [id, value] : allValues(p))
        {
            const bool sound = VexmorAudioProcessor::soundParamIds().contains(id) && id != "tempo" && id != "volume";
            EXPECT_FLOAT_EQ(value, sound ? instanceOf(p).parameters.getParameter(id)->getDefaultValue() : before.at(id))
                << id;
        }
    }
}

TEST(FactoryContent, SoundListEntriesApplyInOrderAndUnknownIdsChangeNothing)
{
    VexmorAudioProcessor p;
    setPlain(p, "bd_tune", 5);
    setPlain(p, "sd_snappy", 0.9f);
    const auto before = allValues(p);

    // Neither ID names a parameter, so the whole map must stay equal, including the bd_tune and
    // sd_snappy values set above.
    vx::applySoundList(instanceOf(p).parameters, "no_such_id=0.2;bd_decay_x=1");
    EXPECT_EQ(allValues(p), before);

    // An entry with no value sets the parameter to 0 in its own range.
    vx::applySoundList(instanceOf(p).parameters, "bd_tune;sd_snappy");
    EXPECT_FLOAT_EQ(plain(p, "bd_tune"), 0.0f);
    EXPECT_FLOAT_EQ(plain(p, "sd_snappy"), 0.0f);

    // Entries apply from left to right, so the later sd_tune=-2 replaces 3.
    vx::applySoundList(instanceOf(p).parameters, "sd_tune=3;sd_tune=-2;bd_decay=7");
    EXPECT_FLOAT_EQ(plain(p, "sd_tune"), -2.0f);
    EXPECT_FLOAT_EQ(plain(p, "bd_decay"), 1.0f) << "a value beyond the range is clamped";
}

TEST(FactoryContent, EveryGenresFirstPresetPlaysOnTheMainBus)
{
    const char* genre = "";
    // A preset is rendered only when its genre differs from the preceding preset's, so the first
    // preset of each run of same-genre rows is checked once.
    for (int i = 0; i < vx::numFactoryPresets; ++i)
    {
        const auto& preset = vx::factoryPresets[static_cast<std::size_t>(i)];
        if (std::strcmp(preset.genre, genre) == 0)
            continue;
        genre = preset.genre;
        SCOPED_TRACE(preset.name);

        // Each checked preset gets a fresh processor at 48 kHz with 512-sample blocks; the
        // sequencer start is requested before rendering two seconds, which is 96000 samples.
        ProcessorFixture f(48000, 512);
        vx::loadFactoryContent(instanceOf(f.processor).parts(), i);
        instanceOf(f.processor).sequencer().startRequest = true;
        const auto out = f.render(2 * 48000);
        EXPECT_TRUE(allFinite(out));
        for (const int channel : { 0, 1 })
        {
            const float peak = peakOf(out[static_cast<std::size_t>(channel)]);
            // Both channels must peak above 0.1, showing the preset sounds on the main outputs,
            // and stay at or below the limiter's ceiling.
            EXPECT_GT(peak, 0.1f);
            EXPECT_LE(peak, vx::Limiter::ceiling);
        }
    }
}
