/*
 * Pins the processor's 54 host parameters. The rows table gives the first 34 with ID, name, range,
 * default and default text, and the first test walks the host list against it, then checks the 20
 * output and mute parameters that follow, one pair per sound. Further tests check value texts at
 * range edges, the snapping of set values to their steps, the order of the sound parameter ID
 * cache and the instrument name and lookup tables.
 */
#include "ProcessorAccess.h"

#include <gtest/gtest.h>

namespace
{
// One expected host parameter: min and max are the plain range ends, defaultValue is in plain
// units, and defaultText is what getText shows at the default.
struct ParamRow
{
    const char* id;
    const char* name;
    float min;
    float max;
    float defaultValue;
    const char* defaultText;
};

// Every parameter in host order with its range, default and default text.
const ParamRow rows[] = {
    { "bd_tune", "Bass Drum Tune", -24, 24, 0, "0 st" },    { "bd_level", "Bass Drum Level", 0, 1, 0.75f, "75%" },
    { "bd_attack", "Bass Drum Attack", 0, 1, 0.5f, "50%" }, { "bd_decay", "Bass Drum Decay", 0, 1, 0.45f, "0.42 s" },
    { "sd_tune", "Snare Drum Tune", -24, 24, 0, "0 st" },   { "sd_level", "Snare Drum Level", 0, 1, 0.75f, "75%" },
    { "sd_decay", "Snare Drum Decay", 0, 1, 0.5f, "50%" },  { "sd_snappy", "Snare Drum Snappy", 0, 1, 0.5f, "50%" },
    { "lt_tune", "Low Tom Tune", -24, 24, 0, "0 st" },      { "lt_level", "Low Tom Level", 0, 1, 0.75f, "75%" },
    { "lt_decay", "Low Tom Decay", 0, 1, 0.5f, "50%" },     { "mt_tune", "Mid Tom Tune", -24, 24, 0, "0 st" },
    { "mt_level", "Mid Tom Level", 0, 1, 0.75f, "75%" },    { "mt_decay", "Mid Tom Decay", 0, 1, 0.5f, "50%" },
    { "ht_tune", "Hi Tom Tune", -24, 24, 0, "0 st" },       { "ht_level", "Hi Tom Level", 0, 1, 0.75f, "75%" },
    { "ht_decay", "Hi Tom Decay", 0, 1, 0.5f, "50%" },      { "rs_level", "Rim Shot Level", 0, 1, 0.7f, "70%" },
    { "cp_level", "Hand Clap Level", 0, 1, 0.7f, "70%" },   { "rs_tune", "Rim Shot Tune", -24, 24, 0, "0 st" },
    { "cp_tune", "Hand Clap Tune", -24, 24, 0, "0 st" },    { "hh_tune", "Hi-Hat Tune", -24, 24, 0, "0 st" },
    { "hh_level", "Hi-Hat Level", 0, 1, 0.7f, "70%" },      { "ch_decay", "Closed Hi-Hat Decay", 0, 1, 0.4f, "40%" },
    { "oh_decay", "Open Hi-Hat Decay", 0, 1, 0.5f, "50%" }, { "cc_level", "Crash Level", 0, 1, 0.65f, "65%" },
    { "rc_level", "Ride Level", 0, 1, 0.65f, "65%" },       { "cc_tune", "Crash Tune", -24, 24, 0, "0 st" },
    { "rc_tune", "Ride Tune", -24, 24, 0, "0 st" },         { "cc_decay", "Crash Decay", 0, 1, 0.6f, "2.35 s" },
    { "rc_decay", "Ride Decay", 0, 1, 0.6f, "2.35 s" },     { "total_accent", "Total Accent", 0, 1, 0.5f, "50%" },
    { "tempo", "Tempo", 37, 290, 120, "120.0 BPM" },        { "volume", "Volume", 0, 1, 0.7f, "70%" },
};

class ParametersTest : public testing::Test
{
protected:
    VexmorAudioProcessor processor;

    // Looks the parameter up by ID in the processor's parameter state and returns a reference to
    // it.
    juce::RangedAudioParameter& param(const char* id) { return *instanceOf(processor).parameters.getParameter(id); }

    // Text for a plain value: converts it to the 0..1 form that getText expects and allows up to
    // 100 characters.
    juce::String textAt(const char* id, float plainValue)
    {
        auto& p = param(id);
        return p.getText(p.convertTo0to1(plainValue), 100);
    }
};
} // namespace

TEST_F(ParametersTest, HostOrderIdsNamesRangesAndDefaults)
{
    const auto& params = processor.getParameters();
    // 34 table rows plus an output and a mute parameter for each sound.
    ASSERT_EQ(params.size(), 54);

    int index = 0;
    for (const auto& row : rows)
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*>(params[index]);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getParameterID(), row.id) << index;
        EXPECT_EQ(p->getName(100), row.name) << row.id;
        EXPECT_EQ(p->getNormalisableRange().start, row.min) << row.id;
        EXPECT_EQ(p->getNormalisableRange().end, row.max) << row.id;
        // The default is held in 0..1 form, so it is converted back to plain units before
        // comparing.
        EXPECT_FLOAT_EQ(p->convertFrom0to1(p->getDefaultValue()), row.defaultValue) << row.id;
        EXPECT_EQ(p->getText(p->getDefaultValue(), 100), row.defaultText) << row.id;
        EXPECT_EQ(p->getVersionHint(), 1) << row.id;
        EXPECT_TRUE(p->isAutomatable()) << row.id;
        ++index;
    }

    // The pairs start at index 34 and alternate output, mute, so sound s has its output at 34 + 2s
    // and its mute right after.
    for (int s = 0; s < vx::numSounds; ++s, index += 2)
    {
        const juce::String aux = VexmorAudioProcessor::auxName(s);
        auto* out = dynamic_cast<juce::AudioParameterChoice*>(params[index]);
        auto* mute = dynamic_cast<juce::AudioParameterBool*>(params[index + 1]);
        ASSERT_NE(out, nullptr);
        ASSERT_NE(mute, nullptr);
        EXPECT_EQ(out->getParameterID(), "out_" + juce::String(s));
        EXPECT_EQ(out->getName(100), "Output " + aux);
        EXPECT_EQ(out->choices, juce::StringArray({ "Main", "Own output" }));
        EXPECT_EQ(out->getIndex(), 0);
        EXPECT_EQ(mute->getParameterID(), "mute_" + juce::String(s));
        EXPECT_EQ(mute->getName(100), "Mute " + aux);
        EXPECT_FALSE(mute->get());
    }
    // Index 34 is sound 0's output and 53 is the last sound's mute.
    EXPECT_EQ(params[34]->getName(100), "Output Bass Drum");
    EXPECT_EQ(params[53]->getName(100), "Mute Ride");
    EXPECT_EQ(instanceOf(processor).parameters.getParameter("out_7")->getName(100), "Output Hi-Hat");
}

// Tune texts carry a sign except at 0, levels show percent, and decays show seconds on a curve
// that is not linear, e.g. bd_decay 0.45 reads 0.42 s while 0.5 reads 0.53 s. Tempo shows one
// decimal.
TEST_F(ParametersTest, ValueTextsAtTheEdges)
{
    const struct
    {
        const char* id;
        float value;
        const char* text;
    } cases[] = {
        { "bd_tune", 0, "0 st" },        { "bd_tune", -24, "-24 st" },   { "bd_tune", 24, "+24 st" },
        { "sd_tune", 3, "+3 st" },       { "lt_tune", -12, "-12 st" },   { "bd_level", 0.75f, "75%" },
        { "bd_level", 0, "0%" },         { "bd_level", 1, "100%" },      { "bd_decay", 0, "0.09 s" },
        { "bd_decay", 0.45f, "0.42 s" }, { "bd_decay", 0.5f, "0.53 s" }, { "bd_decay", 1, "6.00 s" },
        { "cc_decay", 0, "0.30 s" },     { "rc_decay", 0.6f, "2.35 s" }, { "cc_decay", 1, "6.00 s" },
        { "tempo", 120, "120.0 BPM" },   { "tempo", 37, "37.0 BPM" },    { "tempo", 290, "290.0 BPM" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(textAt(c.id, c.value), c.text) << c.id << " " << c.value;

    // getText takes the 0..1 form directly: 0.5 is the middle of -24..24.
    EXPECT_EQ(param("bd_tune").getText(0.5f, 100), "0 st");
    EXPECT_EQ(param("bd_tune").getText(0.0f, 100), "-24 st");
    EXPECT_EQ(param("bd_tune").getText(1.0f, 100), "+24 st");
}

TEST_F(ParametersTest, SetValuesSnapToTheirSteps)
{
    auto& tune = param("bd_tune");
    // 0.52 of the 48-semitone span is -24 + 24.96 = 0.96, which snaps to 1.
    tune.setValueNotifyingHost(0.52f); // 0.96 semitones
    EXPECT_EQ(instanceOf(processor).parameters.getRawParameterValue("bd_tune")->load(), 1.0f);

    auto& tempo = param("tempo");
    tempo.setValueNotifyingHost(tempo.convertTo0to1(123.456f));
    // 123.456 snaps to the 0.1 step, 123.5; the tolerance covers float rounding.
    EXPECT_NEAR(instanceOf(processor).parameters.getRawParameterValue("tempo")->load(), 123.5f, 1e-4f);
    EXPECT_EQ(tempo.getCurrentValueAsText(), "123.5 BPM");
}

// The cache keeps host order for the first 29 IDs, up to rc_tune, then lists total_accent, tempo
// and volume before cc_decay and rc_decay, which come earlier in host order.
TEST(SoundParamIds, CacheOrder)
{
    const auto& ids = VexmorAudioProcessor::soundParamIds();
    ASSERT_EQ(ids.size(), 34);
    for (int k = 0; k < 29; ++k)
        EXPECT_EQ(ids[k], juce::String(rows[k].id)) << k;
    EXPECT_EQ(ids.joinIntoString(",").fromFirstOccurrenceOf("rc_tune,", false, false),
              "total_accent,tempo,volume,cc_decay,rc_decay");
}

TEST(Instruments, NamesAndTables)
{
    EXPECT_STREQ(VexmorAudioProcessor::instName(0), "Bass Drum");
    EXPECT_STREQ(VexmorAudioProcessor::instName(10), "Ride");
    // instShort has an entry at index 11, beyond the 11 instruments (0 to 10) that the tables
    // below cover.
    EXPECT_STREQ(VexmorAudioProcessor::instShort(8), "OH");
    EXPECT_STREQ(VexmorAudioProcessor::instShort(11), "AC");
    EXPECT_STREQ(VexmorAudioProcessor::auxName(7), "Hi-Hat");
    // Instruments 7 and 8 share sound 7, whose aux name is Hi-Hat, so instrument i maps to sound i
    // up to 7 and to i - 1 after it. Only the first five instruments can flam; those and
    // instrument 7 take accents.
    const int sounds[] = { 0, 1, 2, 3, 4, 5, 6, 7, 7, 8, 9 };
    const int flams[] = { 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0 };
    const int strong[] = { 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0 };
    for (int i = 0; i < vx::numInstruments; ++i)
    {
        EXPECT_EQ(vx::soundOf(i), sounds[i]) << i;
        EXPECT_EQ(vx::flammable[i], flams[i]) << i;
        EXPECT_EQ(vx::accentable[i], strong[i]) << i;
    }
}
