#include "SmfReader.h"

#include "FactoryGrid.h"
#include "FactoryPresets.h"
#include "MidiExport.h"
#include "StepTiming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

namespace
{
constexpr int noteOnStatus = 0x90;
constexpr int noteOffStatus = 0x80;
constexpr int trackNameMeta = 0x03;
constexpr int tempoMeta = 0x51;
constexpr int endOfTrackMeta = 0x2F;

struct ExportFixture : ::testing::Test
{
    std::unique_ptr<vx::Sequencer> sequencer = std::make_unique<vx::Sequencer>();
    vx::MidiSettings midi;
    juce::String slotName;
    double tempo = 120.0;
    // A random name: ctest runs the fixture's tests in parallel processes, and a name merely free when the fixture
    // is made was taken by two of them at once (the folder is made by the first write).
    juce::File folder = juce::File::createTempFile("vexmor-export-test");

    ~ExportFixture() override { folder.deleteRecursively(); }

    // Factory preset row index as a loaded slot: its four patterns, name and tempo.
    void loadFactory(int index)
    {
        const auto& preset = vx::factoryPresets[static_cast<std::size_t>(index)];
        for (int k = 0; k < vx::factoryPatternsPerPreset; ++k)
            vx::writeFactoryGrid(sequencer->patterns[static_cast<std::size_t>(k * vx::patternsPerGroup)],
                                 preset.grids[static_cast<std::size_t>(k)], preset.shuffle);
        slotName = preset.name;
        tempo = preset.bpm;
    }

    vx::ExportSource source() const { return { *sequencer, vx::playViewOf(*sequencer, 0), midi, tempo }; }

    smf::File writeAndRead(int choice)
    {
        const juce::File file = vx::writeMidiForDrag(source(), slotName, choice, folder);
        EXPECT_TRUE(file.existsAsFile());
        auto read = smf::readFile(file.getFullPathName().toStdString());
        EXPECT_TRUE(read.has_value()) << "not a well-formed MIDI file";
        return read.value_or(smf::File {});
    }
};

const smf::Event* find(const std::vector<smf::Event>& events, auto&& matches)
{
    const auto it = std::find_if(events.begin(), events.end(), matches);
    return it == events.end() ? nullptr : &*it;
}

int microseconds(const smf::Event& tempoEvent)
{
    int value = 0;
    for (const auto b : tempoEvent.data)
        value = value * 256 + b;
    return value;
}

bool isNoteOn(const smf::Event& e)
{
    return (e.status & 0xF0) == noteOnStatus && e.data[1] > 0;
}
} // namespace

TEST_F(ExportFixture, FactorySlotOneAsWrittenForADrag)
{
    loadFactory(0);
    const auto file = writeAndRead(vx::exportchoice::pattern1);
    EXPECT_TRUE(folder.getChildFile("Vexmor HANGAR 4AM pattern 1.mid").existsAsFile());
    EXPECT_EQ(file.format, 1);
    EXPECT_EQ(file.division, 960);
    ASSERT_EQ(file.tracks.size(), 1u);
    const auto& events = file.tracks[0];

    const auto* name = find(events, [](const smf::Event& e) { return e.metaType == trackNameMeta; });
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->tick, 0);
    EXPECT_EQ(std::string(name->data.begin(), name->data.end()), "Vexmor HANGAR 4AM");

    const auto* tempoEvent = find(events, [](const smf::Event& e) { return e.metaType == tempoMeta; });
    ASSERT_NE(tempoEvent, nullptr);
    EXPECT_EQ(tempoEvent->tick, 0);
    EXPECT_EQ(microseconds(*tempoEvent), 434783);

    const auto* first = find(events, isNoteOn);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tick, 0);
    EXPECT_EQ(first->status, noteOnStatus + 9) << "channel 10";
    EXPECT_EQ(first->data, (std::vector<std::uint8_t> { 36, 127 }));
    const auto* firstOff =
        find(events, [](const smf::Event& e) { return (e.status & 0xF0) == noteOffStatus && e.data[0] == 36; });
    ASSERT_NE(firstOff, nullptr);
    EXPECT_EQ(firstOff->tick, 216);

    const auto* lastKick =
        find(events, [](const smf::Event& e) { return isNoteOn(e) && e.data[0] == 36 && e.tick == 3600; });
    ASSERT_NE(lastKick, nullptr);
    EXPECT_EQ(lastKick->data[1], 90);

    EXPECT_EQ(events.back().metaType, endOfTrackMeta);
    EXPECT_EQ(events.back().tick, 3840);
}

TEST_F(ExportFixture, TheSlowestTempo)
{
    loadFactory(0);
    tempo = 37.0;
    const auto file = writeAndRead(vx::exportchoice::pattern1);
    const auto* t = find(file.tracks.at(0), [](const smf::Event& e) { return e.metaType == tempoMeta; });
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(microseconds(*t), 1621622);
}

// A bar of the file's time line: where it starts and how long its steps are, in ticks.
struct Bar
{
    double start;
    double step;
    int length;
};

// (bar, step, instrument, loud) of every hit, in the order they sound.
using Hit = std::tuple<int, int, int, bool>;

// The bar and step a time falls in: every hit lies less than half a step after its step starts.
std::pair<int, int> position(double time, const std::vector<Bar>& bars)
{
    for (int b = 0; b < static_cast<int>(bars.size()); ++b)
    {
        const auto& bar = bars[static_cast<std::size_t>(b)];
        if (time < bar.start + (bar.length - 0.5) * bar.step)
            return { b, static_cast<int>(std::lround((time - bar.start) / bar.step)) };
    }
    return { -1, -1 };
}

// What the sequencer plays of the chain, once through, on its own clock, one sample at a time; a flam counts as its
// main hit. A hit belongs to the step played last: shuffle and flams delay hits by less than a step.
std::vector<Hit> played(vx::Sequencer& sequencer, double tempo)
{
    constexpr double sampleRate = 48000.0;
    const int numBars = sequencer.chainEnd - sequencer.chainStart + 1;
    struct Trigger
    {
        int inst;
        float level;
        bool accent;
    };
    std::vector<Trigger> block;
    std::vector<Hit> hits;
    std::array<std::ptrdiff_t, vx::numInstruments> graceOf {};
    graceOf.fill(-1);
    int bar = -1;
    sequencer.prepare(sampleRate);
    sequencer.startRequest = true;
    while (bar < numBars)
    {
        const int before = sequencer.shownStep;
        block.clear();
        sequencer.process(1, sampleRate, false, 0.0, 120.0, tempo,
                          [&](int, int inst, float level, bool accent) {
                              block.push_back({ inst, level, accent });
                          });
        const int step = sequencer.shownStep;
        if (step != before && step == 0)
            ++bar;
        for (const auto& t : block)
        {
            const bool loud = t.accent || t.level >= vx::Sequencer::strongLevel;
            auto& grace = graceOf[static_cast<std::size_t>(t.inst)];
            if (grace >= 0)
            {
                std::get<3>(hits[static_cast<std::size_t>(grace)]) = loud;
                grace = -1;
                continue;
            }
            if (bar >= numBars)
                break;
            if (t.level < vx::Sequencer::normalLevel)
                grace = static_cast<std::ptrdiff_t>(hits.size());
            hits.emplace_back(bar, step, t.inst, loud);
        }
    }
    return hits;
}

std::vector<Hit> exported(const smf::File& file, const vx::Sequencer& sequencer, const vx::MidiSettings& midi)
{
    std::vector<Bar> bars;
    double start = 0.0;
    for (int p = sequencer.chainStart; p <= sequencer.chainEnd; ++p)
    {
        const auto& pattern = sequencer.patterns[static_cast<std::size_t>(p)];
        const double step = 960.0 / vx::timing::stepsPerQuarter(pattern.scaleIndex());
        bars.push_back({ start, step, pattern.length() });
        start += std::ceil(step * pattern.length() / 960.0) * 960.0;
    }
    std::vector<Hit> hits;
    for (const auto& e : file.tracks.at(0))
        if (isNoteOn(e))
        {
            const auto [bar, step] = position(static_cast<double>(e.tick), bars);
            const auto inst = std::find_if(midi.notes.begin(), midi.notes.end(),
                                           [&e](const auto& n) { return n.load() == e.data[0]; }) -
                              midi.notes.begin();
            hits.emplace_back(bar, step, static_cast<int>(inst), e.data[1] == 127);
        }
    return hits;
}

// Hits in the order of their steps, and on one step in the order of their instruments: the sequencer plays hits it
// held over from an earlier block (shuffled ones) in an order of its own, and notes at one tick have none.
std::vector<Hit> inStepOrder(std::vector<Hit> hits)
{
    std::sort(hits.begin(), hits.end());
    return hits;
}

// The chain the sequencer plays, read back from the file: the same instruments on the same steps, in the same
// order and equally loud, for straight and shuffled presets, flams, and patterns of other lengths and scales.
TEST_F(ExportFixture, TheFileHoldsWhatTheSequencerPlays)
{
    struct Case
    {
        int preset;
        int scale;    // given to the third pattern of the chain
        int lastStep; // likewise
    };
    const Case cases[] = { { 0, 0, 16 }, { 1, 0, 16 }, { 180, 0, 16 }, { 4, 1, 13 }, { 4, 3, 5 }, { 1, 2, 16 } };
    for (const auto& c : cases)
    {
        sequencer = std::make_unique<vx::Sequencer>();
        loadFactory(c.preset);
        for (int k = 1; k < vx::factoryPatternsPerPreset; ++k)
            sequencer->copyPattern(k * vx::patternsPerGroup, k);
        sequencer->patterns[2].scale = c.scale;
        sequencer->patterns[2].lastStep = c.lastStep;
        sequencer->chainStart = 0;
        sequencer->chainEnd = 3;

        const auto file = writeAndRead(vx::exportchoice::playing);
        const auto fromFile = exported(file, *sequencer, midi);
        EXPECT_GT(fromFile.size(), 40u);
        EXPECT_EQ(inStepOrder(fromFile), inStepOrder(played(*sequencer, tempo)))
            << "preset row " << c.preset << ", scale " << c.scale;
    }
}

TEST_F(ExportFixture, RewritingOverwritesTheSameFile)
{
    loadFactory(0);
    const auto one = vx::writeMidiForDrag(source(), slotName, vx::exportchoice::allOneClip, folder);
    sequencer->patterns[0].clear();
    const auto two = vx::writeMidiForDrag(source(), slotName, vx::exportchoice::allSeparateClips, folder);
    EXPECT_EQ(one, two);
    EXPECT_EQ(one.getFileName(), "Vexmor HANGAR 4AM patterns 1-4.mid");
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);

    juce::MemoryOutputStream expected;
    ASSERT_TRUE(vx::makeMidi(source(), slotName, vx::exportchoice::allOneClip).writeTo(expected));
    juce::MemoryBlock written;
    ASSERT_TRUE(two.loadFileAsData(written));
    EXPECT_EQ(written, expected.getMemoryBlock());
}

TEST_F(ExportFixture, ASlotNameNeverLeavesTheFolder)
{
    loadFactory(0);
    for (const juce::String name : { "../../ESCAPE", "A/B\\C:D", ".." })
    {
        const auto file = vx::writeMidiForDrag(source(), name, vx::exportchoice::pattern2, folder);
        EXPECT_EQ(file.getParentDirectory(), folder) << name;
        EXPECT_TRUE(file.existsAsFile()) << name;
    }
}

// A file that cannot be written completely is not written at all, and the caller learns of it.
TEST_F(ExportFixture, AnUnwritableFolderLeavesNoFileAndReportsFailure)
{
    loadFactory(0);
    ASSERT_TRUE(folder.createDirectory());
    const juce::File plainFile = folder.getChildFile("not a folder");
    ASSERT_TRUE(plainFile.create());
    EXPECT_EQ(vx::writeMidiForDrag(source(), slotName, 1, plainFile.getChildFile("Vexmor MIDI")), juce::File());

    // The name is taken by a folder: the finished file cannot replace it, and no temporary file is left behind.
    const juce::File blocked = folder.getChildFile(vx::midiFileName(slotName, 1));
    ASSERT_TRUE(blocked.getChildFile("kept").create());
    EXPECT_EQ(vx::writeMidiForDrag(source(), slotName, 1, folder), juce::File());
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 2);
    EXPECT_TRUE(blocked.getChildFile("kept").existsAsFile());
}
