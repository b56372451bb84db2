/*
 * Checks how a machine document is written to XML and read back. vx::machineToXml turns a
 * processor's parts into a MACHINE element with attributes, one PARAM child per host parameter, a
 * MIDI child, and the pattern memory as a base-64 blob; vx::machineFromXml applies such an element
 * to another processor under the full and outputs switches. The helpers decode and re-encode the
 * blob so tests can edit single bytes at known offsets and push malformed documents through the
 * reader. Each test fills or loads the source or builds an element by hand, applies it to the
 * target, and compares fields or whole content snapshots.
 */
#include "FactoryContent.h"
#include "MachineDocument.h"
#include "MachineSnapshot.h"
#include "PatternBlob.h"
#include "PresetFolder.h"

#include <gtest/gtest.h>

namespace
{
// Decodes the machine's patterns attribute from the framework's size-prefixed base-64 form into a
// byte vector. A failed decode is recorded as a test failure through EXPECT_TRUE instead of
// stopping the test.
std::vector<std::uint8_t> bytesOf(const juce::XmlElement& machine)
{
    juce::MemoryBlock block;
    EXPECT_TRUE(block.fromBase64Encoding(machine.getStringAttribute("patterns")));
    const auto* data = static_cast<const std::uint8_t*>(block.getData());
    return { data, data + block.getSize() };
}

// Inverse of bytesOf: wraps the edited bytes in a memory block and stores its base-64 form in the
// patterns attribute, replacing the old blob, so a test can change single bytes and feed the
// document back to the reader.
void setBlob(juce::XmlElement& machine, const std::vector<std::uint8_t>& bytes)
{
    machine.setAttribute("patterns", juce::MemoryBlock(bytes.data(), bytes.size()).toBase64Encoding());
}

// Reads four bytes at the offset as a little-endian 32-bit value, e.g. bytes c3 a5 00 00 give
// 0xa5c3. The top byte is cast to unsigned before the shift by 24, because a promoted int shifted
// that far would overflow for bytes of 0x80 and above.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16) | static_cast<std::uint32_t>(b[at + 3])
                                                                                      << 24;
}

// Offset of the track section: a 4-byte header followed by 96 pattern records of 104 bytes each, 4
// + 9984 = 9988.
constexpr std::size_t tracksAt = 4 + 96 * 104;

// Fixture with a source processor to fill and write and a target to read into; gtest builds a
// fresh fixture for each test, so no state carries between tests.
class MachineDocument : public testing::Test
{
protected:
    PresetFolder folder;
    VexmorAudioProcessor source;
    VexmorAudioProcessor target;
    // Fixed seed, so fillEveryField produces the same content on every run and a failure repeats.
    std::mt19937 random { 20240611 };
};
} // namespace

// The written element keeps a fixed layout: attribute order, parameters in host order and a final
// MIDI child.
TEST_F(MachineDocument, HasItsAttributesParametersAndMidiSettingsInOrder)
{
    vx::loadFactoryContent(instanceOf(source).parts(), -1);
    const auto machine = vx::machineToXml(instanceOf(source).parts());
    ASSERT_EQ(machine->getTagName(), "MACHINE");
    const char* attributes[] = { "version", "patterns", "chainStart", "chainEnd", "cycle", "sync2", "intTempo" };
    // Exactly seven attributes, so the order check below also catches any extra one.
    ASSERT_EQ(machine->getNumAttributes(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(machine->getAttributeName(i), attributes[i]);
    EXPECT_EQ(machine->getIntAttribute("version"), 1);
    EXPECT_EQ(machine->getStringAttribute("cycle"), "1");
    EXPECT_EQ(machine->getDoubleAttribute("intTempo"), 120.0);

    const auto& params = source.getParameters();
    // 55 children: one PARAM per host parameter at indices 0 to 53, then the MIDI element at 54.
    ASSERT_EQ(machine->getNumChildElements(), 55);
    for (int i = 0; i < 54; ++i)
    {
        const auto* child = machine->getChildElement(i);
        // Child i is compared with host parameter i, so the writer must keep host order; the value
        // is checked in plain units, not in the 0..1 form.
        const auto* param = dynamic_cast<juce::RangedAudioParameter*>(params[i]);
        EXPECT_EQ(child->getTagName(), "PARAM");
        EXPECT_EQ(child->getStringAttribute("id"), param->getParameterID());
        // Written with 15 significant digits: enough to bring every float back exactly.
        EXPECT_EQ(static_cast<float>(child->getDoubleAttribute("value")), param->convertFrom0to1(param->getValue()));
    }
    // Index 32 is tempo in host order; the factory content sets it to 138 rather than the
    // parameter default of 120.
    EXPECT_EQ(machine->getChildElement(32)->getStringAttribute("id"), "tempo");
    EXPECT_EQ(machine->getChildElement(32)->getDoubleAttribute("value"), 138.0); // factory slot 1's tempo

    const auto* midi = machine->getChildElement(54);
    ASSERT_EQ(midi->getTagName(), "MIDI");
    const char* midiAttributes[] = { "rx", "tx", "accVel", "cc", "pc", "out", "drag2", "carry", "recallOut", "notes" };
    // Expected texts after loading factory content, which leaves the MIDI settings at their
    // defaults; notes holds one note number per instrument, 11 in all.
    const char* defaults[] = { "0", "10", "100", "1", "1", "0", "0", "0", "0", "36,38,41,45,48,37,39,42,46,49,51" };
    ASSERT_EQ(midi->getNumAttributes(), 10);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(midi->getAttributeName(i), midiAttributes[i]);
        EXPECT_EQ(midi->getAttributeValue(i), defaults[i]) << midiAttributes[i];
    }

    // The framework's own base-64 form: the byte count, a full stop, then the characters.
    EXPECT_TRUE(machine->getStringAttribute("patterns").startsWith("10004."));
}

// Sets known values in pattern 2 and track 1, then reads them back from the blob byte by byte.
TEST_F(MachineDocument, PatternBlobIsLittleEndianAtTheListedOffsets)
{
    vx::loadFactoryContent(instanceOf(source).parts(), -1);
    auto& p = instanceOf(source).sequencer().patterns[2];
    p.rows[3].store(0x0000a5c3u);
    p.strong[3].store(0x00008001u);
    p.rows[11].store(0x0000ffffu);
    p.flamSteps.store(0x00000102u);
    // lastStep, scale, shuffle and flam are each stored as a single byte at record offsets 100 to
    // 103.
    p.lastStep.store(12);
    p.scale.store(3);
    p.shuffle.store(6);
    p.flam.store(7);
    auto& t = instanceOf(source).sequencer().tracks[1];
    // Measure values are pattern numbers; 95 is the highest the reader keeps, as the clamping test
    // shows.
    t.measures[0].store(5);
    t.measures[1].store(95);
    t.measures[2].store(0);
    t.length.store(3);

    const auto b = bytesOf(*vx::machineToXml(instanceOf(source).parts()));
    // Track 1's three measures add exactly three bytes to the 10004 that the first test's blob
    // holds.
    ASSERT_EQ(b.size(), 10004u + 3u);
    // The fixed header; changing its first byte makes the reader skip patterns and tracks, as a
    // later test shows.
    EXPECT_EQ((std::vector<std::uint8_t>(b.begin(), b.begin() + 4)), (std::vector<std::uint8_t> { 1, 0, 0x58, 0x56 }));
    // Pattern 2's record starts after the header and two 104-byte records: 4 + 208 = 212. Row r
    // sits at 8 * r with its strong mask at 8 * r + 4, flamSteps at 96, and the four byte fields
    // at 100 to 103.
    const std::size_t record = 4 + 2 * 104;
    EXPECT_EQ(le32(b, record + 8 * 3), 0xa5c3u);
    EXPECT_EQ(le32(b, record + 8 * 3 + 4), 0x8001u);
    EXPECT_EQ(le32(b, record + 8 * 11), 0xffffu);
    EXPECT_EQ(le32(b, record + 96), 0x102u);
    EXPECT_EQ((std::vector<int> { b[record + 100], b[record + 101], b[record + 102], b[record + 103] }),
              (std::vector<int> { 12, 3, 6, 7 }));
    // A cleared pattern: 16 steps, FLAM 4.
    EXPECT_EQ(b[4 + 100], 16);
    EXPECT_EQ(b[4 + 103], 3);
    // Track 0 is empty, track 1 holds three measures.
    EXPECT_EQ((std::vector<std::uint8_t>(b.begin() + tracksAt, b.begin() + tracksAt + 9)),
              (std::vector<std::uint8_t> { 0, 0, 3, 0, 5, 95, 0, 0, 0 }));
}

// Round trip through a fresh processor: everything the writer emits must come back, and applying
// the document also moves the panel to the chain start.
TEST_F(MachineDocument, EveryFieldComesBackInAFreshProcessor)
{
    fillEveryField(source, random);
    vx::machineFromXml(instanceOf(target).parts(), *vx::machineToXml(instanceOf(source).parts()), true, -1);
    EXPECT_TRUE(sameLines(machineContent(target), machineContent(source)));
    // The panel's selection follows the chain start, 61: bank II, group 1, pattern 14.
    EXPECT_EQ(instanceOf(target).control().bank(), 1);
    EXPECT_EQ(instanceOf(target).control().group(), 0);
    EXPECT_EQ(instanceOf(target).control().ptn(), 13);
    // Reading leaves the slot number and dirty flag as the fresh target had them.
    EXPECT_EQ(instanceOf(target).slots().slot.load(), 0);
    EXPECT_FALSE(instanceOf(target).slots().dirty.load());
    EXPECT_EQ(instanceOf(target).control().mode(), vx::Mode::ptnPlay);
}

// The blob's header is checked before any pattern or track byte is used; a mismatch leaves pattern
// memory as it was while attributes and parameters still apply.
TEST_F(MachineDocument, ABlobOfAnotherVersionLeavesPatternsAndTracksButTheRestApplies)
{
    fillEveryField(source, random);
    auto machine = vx::machineToXml(instanceOf(source).parts());
    auto b = bytesOf(*machine);
    b[0] = 2; // magic ending in 0002
    setBlob(*machine, b);

    // Snapshot of the target's pattern memory before reading, compared after it.
    const std::string memory = patternMemory(target);
    vx::machineFromXml(instanceOf(target).parts(), *machine, true, -1);
    EXPECT_TRUE(sameLines(patternMemory(target), memory));
    // Chain start 61 and end 70 come from the filled source and are read from attributes, not from
    // the blob.
    EXPECT_EQ(instanceOf(target).sequencer().chainStart.load(), 61);
    EXPECT_EQ(instanceOf(target).sequencer().chainEnd.load(), 70);
    EXPECT_EQ(plainValue(target, "bd_tune"), plainValue(source, "bd_tune"));
    EXPECT_EQ(plainValue(target, "tempo"), plainValue(source, "tempo"));
}

// Each text either fails the framework's base-64 parse or decodes to bytes without the expected
// header, and none may touch a pattern; the cases include an empty string, one without a full
// stop, a negative count and a count too large for an int.
TEST_F(MachineDocument, BlobsWithoutTheFrameworkFormOrTheMagicChangeNoPattern)
{
    const std::string memory = patternMemory(target);
    for (const char* text : { "", "no full stop", "3.AAAA", "-5.AAAA", "99999999999.", "4.zzzzzz", "2000000000.QVBD" })
    {
        juce::XmlElement machine("MACHINE");
        machine.setAttribute("patterns", text);
        // Only the patterns attribute is set, so other attributes fall back to their defaults; the
        // check looks at pattern memory alone.
        vx::machineFromXml(instanceOf(target).parts(), machine, true, -1);
        EXPECT_TRUE(sameLines(patternMemory(target), memory)) << text;
    }
}

// A blob cut short is read as far as it goes; everything beyond it is filled as cleared patterns
// and empty tracks.
TEST_F(MachineDocument, AShortBlobCompletesWithClearedRecordsAndEmptyTracks)
{
    fillEveryField(source, random);
    auto machine = vx::machineToXml(instanceOf(source).parts());
    auto b = bytesOf(*machine);
    // 4 + 11 * 104 = 1148 bytes cover patterns 0 to 10 completely; the 50 further bytes reach into
    // pattern 11's record.
    b.resize(4 + 11 * 104 + 50); // ends inside pattern 11
    setBlob(*machine, b);
    vx::machineFromXml(instanceOf(target).parts(), *machine, true, -1);

    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(instanceOf(target).sequencer().patterns[static_cast<std::size_t>(i)].rows[5].load(),
                  instanceOf(source).sequencer().patterns[static_cast<std::size_t>(i)].rows[5].load());
    // Pattern 11 is skipped here because it is partly present; it is checked at the end.
    for (int i = 12; i < vx::numPatterns; ++i)
    {
        const auto& p = instanceOf(target).sequencer().patterns[static_cast<std::size_t>(i)];
        for (int r = 0; r < vx::numRows; ++r)
        {
            EXPECT_EQ(p.rows[static_cast<std::size_t>(r)].load(), 0u);
            EXPECT_EQ(p.strong[static_cast<std::size_t>(r)].load(), 0u);
        }
        EXPECT_EQ(p.flamSteps.load(), 0u);
        // A missing record reads back with lastStep 1 and every other field 0.
        EXPECT_EQ(p.lastStep.load(), 1);
        EXPECT_EQ(p.scale.load(), 0);
        EXPECT_EQ(p.shuffle.load(), 0);
        EXPECT_EQ(p.flam.load(), 0);
    }
    // The blob ends before tracksAt, so every track is read with length 0.
    for (const auto& t : instanceOf(target).sequencer().tracks)
        EXPECT_EQ(t.length.load(), 0);
    // Pattern 11 keeps its first six row pairs; the rest of it is missing.
    EXPECT_EQ(instanceOf(target).sequencer().patterns[11].rows[5].load(),
              instanceOf(source).sequencer().patterns[11].rows[5].load());
    // Row 6's pair would occupy record bytes 48 to 55, but only 50 bytes exist, so row 6 reads 0.
    EXPECT_EQ(instanceOf(target).sequencer().patterns[11].rows[6].load(), 0u);
}

// Pattern byte fields and track counts outside their ranges are clamped rather than rejected.
TEST_F(MachineDocument, OutOfRangeBytesAreClamped)
{
    vx::loadFactoryContent(instanceOf(source).parts(), -1);
    auto machine = vx::machineToXml(instanceOf(source).parts());
    auto b = bytesOf(*machine);
    // Each case writes four raw bytes into a pattern's record and lists the values expected back,
    // clamped to lastStep 1..16, scale 0..3, shuffle 0..6 and flam 0..7. Pattern 2 shows the
    // signed reading: a lastStep byte of 200 is -56 and becomes 1, not 16.
    const struct
    {
        std::size_t pattern;
        std::uint8_t lastStep, scale, shuffle, flam;
        int wantLastStep, wantScale, wantShuffle, wantFlam;
    } cases[] = {
        { 0, 0, 9, 7, 8, 1, 3, 6, 7 },
        { 1, 17, 200, 255, 128, 16, 0, 0, 0 }, // bytes read as signed: 128..255 are negative
        { 2, 200, 3, 6, 7, 1, 3, 6, 7 },
    };
    for (const auto& c : cases)
    {
        // Record offset 100 holds lastStep, followed by scale, shuffle and flam.
        const std::size_t at = 4 + c.pattern * 104 + 100;
        b[at] = c.lastStep;
        b[at + 1] = c.scale;
        b[at + 2] = c.shuffle;
        b[at + 3] = c.flam;
    }
    // Tracks: 1000 measures (all bytes 200), then -5, then the rest empty.
    b.resize(tracksAt);
    // Track 0's length as a little-endian 16-bit count: 1000 is 0xe8 followed by 0x03.
    b.push_back(1000 & 0xff);
    b.push_back(1000 >> 8);
    b.insert(b.end(), 1000, 200);
    // 0xfb then 0xff is -5 as a signed little-endian 16-bit value.
    b.push_back(0xfb);
    b.push_back(0xff);
    setBlob(*machine, b);
    vx::machineFromXml(instanceOf(target).parts(), *machine, true, -1);

    for (const auto& c : cases)
    {
        const auto& p = instanceOf(target).sequencer().patterns[c.pattern];
        EXPECT_EQ(p.lastStep.load(), c.wantLastStep) << c.pattern;
        EXPECT_EQ(p.scale.load(), c.wantScale) << c.pattern;
        EXPECT_EQ(p.shuffle.load(), c.wantShuffle) << c.pattern;
        EXPECT_EQ(p.flam.load(), c.wantFlam) << c.pattern;
    }
    const auto& t0 = instanceOf(target).sequencer().tracks[0];
    // The length is capped at 896, and each measure byte of 200 is lowered to the highest pattern
    // number, 95; measure bytes are not read as negative the way pattern bytes are.
    EXPECT_EQ(t0.length.load(), 896);
    EXPECT_EQ(t0.measures[0].load(), 95);
    EXPECT_EQ(t0.measures[895].load(), 95);
    // Track 0 reads 896 of the 1000 bytes; the 104 left over make negative lengths for the other tracks.
    EXPECT_EQ(instanceOf(target).sequencer().tracks[1].length.load(), 0);
}

// A length of -5 is read as 0, and the track gets no measures.
TEST_F(MachineDocument, NegativeTrackLengthsReadAsEmpty)
{
    vx::loadFactoryContent(instanceOf(source).parts(), -1);
    auto machine = vx::machineToXml(instanceOf(source).parts());
    auto b = bytesOf(*machine);
    b[tracksAt] = 0xfb; // -5
    b[tracksAt + 1] = 0xff;
    setBlob(*machine, b);
    vx::machineFromXml(instanceOf(target).parts(), *machine, true, -1);
    EXPECT_EQ(instanceOf(target).sequencer().tracks[0].length.load(), 0);
    for (int m = 0; m < 8; ++m)
        EXPECT_EQ(instanceOf(target).sequencer().tracks[0].measures[static_cast<std::size_t>(m)].load(), 0) << m;
}

// Chain attributes are clamped to 0..95, a missing or smaller end is raised to the start, and the
// panel's bank, group and pattern follow the start.
TEST_F(MachineDocument, ChainIsClampedAndThePanelFollowsItsStart)
{
    // Worked case: start 100 clamps to 95, and 95 = 48 + 47 gives bank 1, group 47 / 16 = 2 and
    // pattern 15, while an end of 3 below it becomes 95. A missing end takes the start, both
    // missing give 0, and text beyond int range clamps to 95.
    const struct
    {
        const char* start;
        const char* end;
        int wantStart, wantEnd, bank, group, ptn;
    } cases[] = {
        { "100", "3", 95, 95, 1, 2, 15 },    { "20", nullptr, 20, 20, 0, 1, 4 },
        { nullptr, nullptr, 0, 0, 0, 0, 0 }, { "-7", "99999999999", 0, 95, 0, 0, 0 },
        { "49", "12", 49, 49, 1, 0, 1 },
    };
    for (const auto& c : cases)
    {
        juce::XmlElement machine("MACHINE");
        if (c.start != nullptr)
            machine.setAttribute("chainStart", c.start);
        if (c.end != nullptr)
            machine.setAttribute("chainEnd", c.end);
        // full false with outputs 0 keeps MIDI settings and routing out, so only the chain is
        // exercised.
        vx::machineFromXml(instanceOf(target).parts(), machine, false, 0);
        EXPECT_EQ(instanceOf(target).sequencer().chainStart.load(), c.wantStart) << c.start;
        EXPECT_EQ(instanceOf(target).sequencer().chainEnd.load(), c.wantEnd) << c.start;
        EXPECT_EQ(instanceOf(target).control().bank(), c.bank) << c.start;
        EXPECT_EQ(instanceOf(target).control().group(), c.group) << c.start;
        EXPECT_EQ(instanceOf(target).control().ptn(), c.ptn) << c.start;
    }
}

// full decides whether MIDI settings, sync and the internal tempo are taken; outputs decides the
// routing parameters: 1 always, 0 never, -1 follows full.
TEST_F(MachineDocument, FullAndOutputsDecideWhatIsTakenOver)
{
    fillEveryField(source, random);
    // Routing values that differ from the ones each fresh processor is given below, so taking them
    // over is visible.
    setPlainValue(source, "out_3", 1.0f);
    setPlainValue(source, "mute_9", 1.0f);
    const auto machine = vx::machineToXml(instanceOf(source).parts());

    const struct
    {
        bool full;
        int outputs;
        bool routing, midi;
    } cases[] = {
        { true, -1, true, true },  { false, -1, false, false }, { false, 0, false, false },
        { false, 1, true, false }, { true, 0, false, true },    { true, 1, true, true },
    };
    for (const auto& c : cases)
    {
        // A new processor per case, so a value taken in one case cannot carry into the next.
        VexmorAudioProcessor p;
        setPlainValue(p, "out_3", 0.0f);
        setPlainValue(p, "mute_9", 0.0f);
        // 111 marks the internal tempo as untouched; the filled source's 97.3 replaces it only
        // when MIDI settings are taken.
        instanceOf(p).panel().intTempo = 111.0f;
        vx::machineFromXml(instanceOf(p).parts(), *machine, c.full, c.outputs);
        const auto what = testing::Message() << "full " << c.full << ", outputs " << c.outputs;
        EXPECT_EQ(plainValue(p, "out_3"), c.routing ? 1.0f : 0.0f) << what;
        EXPECT_EQ(plainValue(p, "mute_9"), c.routing ? 1.0f : 0.0f) << what;
        // The filled source carries rx 5, first note 60 and sync 2; 0 and 36 are the fresh
        // processor's values.
        EXPECT_EQ(instanceOf(p).midiSettings().rx.load(), c.midi ? 5 : 0) << what;
        EXPECT_EQ(instanceOf(p).midiSettings().notes[0].load(), c.midi ? 60 : 36) << what;
        EXPECT_EQ(instanceOf(p).sequencer().sync.load(), c.midi ? 2 : 0) << what;
        EXPECT_EQ(instanceOf(p).panel().intTempo, c.midi ? 97.3f : 111.0f) << what;
        // Sounds, patterns and the chain come in whatever the switches say.
        EXPECT_EQ(plainValue(p, "sd_decay"), plainValue(source, "sd_decay")) << what;
        EXPECT_TRUE(sameLines(patternMemory(p), patternMemory(source))) << what;
        EXPECT_EQ(instanceOf(p).sequencer().chainStart.load(), 61) << what;
    }
}

// Absent attributes and MIDI fields reset to defaults, except intTempo, which keeps the live
// value, and a wholly absent MIDI element, which leaves the MIDI settings alone.
TEST_F(MachineDocument, MissingAttributesTakeTheirDefaults)
{
    fillEveryField(target, random);
    // cycle is set false first so that its default of true is visible.
    instanceOf(target).sequencer().cycle.store(false);
    juce::XmlElement machine("MACHINE");
    // An empty MIDI element makes every MIDI setting take its default.
    machine.createNewChildElement("MIDI");
    vx::machineFromXml(instanceOf(target).parts(), machine, true, -1);

    EXPECT_TRUE(instanceOf(target).sequencer().cycle.load());
    EXPECT_EQ(instanceOf(target).sequencer().sync.load(), 0);
    EXPECT_EQ(instanceOf(target).sequencer().lastSync, 0);
    EXPECT_EQ(instanceOf(target).panel().intTempo, 97.3f); // a missing tempo keeps the live one
    const auto& m = instanceOf(target).midiSettings();
    EXPECT_EQ(m.rx.load(), 0);
    EXPECT_EQ(m.tx.load(), 10);
    EXPECT_EQ(m.accVel.load(), 100);
    EXPECT_TRUE(m.cc.load());
    EXPECT_TRUE(m.pc.load());
    EXPECT_FALSE(m.out.load());
    EXPECT_EQ(m.drag2.load(), 0);
    EXPECT_FALSE(m.carry.load());
    EXPECT_FALSE(m.recallOut.load());
    for (int i = 0; i < vx::numInstruments; ++i)
        EXPECT_EQ(m.notes[static_cast<std::size_t>(i)].load(),
                  vx::MidiSettings::defaultNotes[static_cast<std::size_t>(i)]);

    // Without a MIDI element the settings stay as they are.
    instanceOf(target).midiSettings().setRx(9);
    // An element without a MIDI child leaves rx at the 9 just set.
    vx::machineFromXml(instanceOf(target).parts(), juce::XmlElement("MACHINE"), true, -1);
    EXPECT_EQ(instanceOf(target).midiSettings().rx.load(), 9);
}

// Notes are read from a comma list one piece at a time into the instrument slots, and the numeric
// MIDI settings are clamped to their ranges.
TEST_F(MachineDocument, MidiSettingsAreClampedAndTheNotesListIsReadPieceByPiece)
{
    // Slots past the list take their defaults, not the previous case's values: "40,41" sets two
    // notes, "300" clamps to 127. An empty attribute keeps every default, while the empty piece in
    // ",50" reads as 0. "  7x" reads 7 with spaces and trailing letters ignored, "abc" reads 0, -3
    // clamps to 0, "+12" reads 12, and pieces past the eleventh are ignored.
    const struct
    {
        const char* notes;
        std::array<int, 11> want;
    } lists[] = {
        { "40,41", { 40, 41, 41, 45, 48, 37, 39, 42, 46, 49, 51 } },
        { "300", { 127, 38, 41, 45, 48, 37, 39, 42, 46, 49, 51 } },
        { "", { 36, 38, 41, 45, 48, 37, 39, 42, 46, 49, 51 } },
        { ",50", { 0, 50, 41, 45, 48, 37, 39, 42, 46, 49, 51 } },
        { "  7x,abc,-3,+12, 99999999999", { 7, 0, 0, 12, 127, 37, 39, 42, 46, 49, 51 } },
        { "1,2,3,4,5,6,7,8,9,10,11,12,13", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
    };
    for (const auto& l : lists)
    {
        juce::XmlElement machine("MACHINE");
        machine.createNewChildElement("MIDI")->setAttribute("notes", l.notes);
        vx::machineFromXml(instanceOf(target).parts(), machine, true, -1);
        for (int i = 0; i < vx::numInstruments; ++i)
            EXPECT_EQ(instanceOf(target).midiSettings().notes[static_cast<std::size_t>(i)].load(),
                      l.want[static_cast<std::size_t>(i)])
                << "\"" << l.notes << "\" instrument " << i;
    }

    // Ranges shown by the cases: rx 0..16, tx 1..16, accVel 1..127, drag2 0..7.
    const struct
    {
        const char* name;
        const char* value;
        // A reference to the atomic, so one table can check different settings.
        std::atomic<int>& field;
        int want;
    } numbers[] = {
        { "rx", "17", instanceOf(target).midiSettings().rx, 16 },
        { "rx", "-1", instanceOf(target).midiSettings().rx, 0 },
        { "tx", "0", instanceOf(target).midiSettings().tx, 1 },
        { "tx", "99", instanceOf(target).midiSettings().tx, 16 },
        { "accVel", "0", instanceOf(target).midiSettings().accVel, 1 },
        { "accVel", "200", instanceOf(target).midiSettings().accVel, 127 },
        { "drag2", "9", instanceOf(target).midiSettings().drag2, 7 },
        { "drag2", "-2", instanceOf(target).midiSettings().drag2, 0 },
    };
    for (const auto& n : numbers)
    {
        juce::XmlElement machine("MACHINE");
        machine.createNewChildElement("MIDI")->setAttribute(n.name, n.value);
        vx::machineFromXml(instanceOf(target).parts(), machine, true, -1);
        EXPECT_EQ(n.field.load(), n.want) << n.name << "=" << n.value;
    }
}

// An old drag attribute of 1 maps to drag2 7 and 0 maps to 0, and drag2 wins when present. With
// neither, drag2 takes its default of 0, overwriting the 4 set before each case.
TEST_F(MachineDocument, AnOldDragSwitchChoosesTheWholeExport)
{
    const struct
    {
        const char* drag;
        const char* drag2;
        int want;
    } cases[] = { { "1", nullptr, 7 }, { "0", nullptr, 0 }, { nullptr, nullptr, 0 }, { "1", "3", 3 } };
    for (const auto& c : cases)
    {
        juce::XmlElement machine("MACHINE");
        auto* midi = machine.createNewChildElement("MIDI");
        if (c.drag != nullptr)
            midi->setAttribute("drag", c.drag);
        if (c.drag2 != nullptr)
            midi->setAttribute("drag2", c.drag2);
        instanceOf(target).midiSettings().setDrag2(4);
        vx::machineFromXml(instanceOf(target).parts(), machine, true, -1);
        EXPECT_EQ(instanceOf(target).midiSettings().drag2.load(), c.want);
    }
}

// PARAM values are parsed leniently: the tag compares without case, a missing or NaN value reads
// as 0 here, and infinite or too large values clamp to the parameter's range, so an out parameter
// given 7 becomes 1.
TEST_F(MachineDocument, ParameterValuesAreReadLeniently)
{
    const struct
    {
        const char* tag;
        const char* id;
        const char* value; // nullptr: no "value" attribute
        float want;
    } cases[] = {
        { "PARAM", "tempo", "133.3", 133.3f },
        { "param", "bd_tune", "5", 5.0f }, // the tag is compared without regard to case
        { "PARAM", "bd_level", nullptr, 0.0f },
        { "PARAM", "bd_decay", "nan", 0.0f },
        { "PARAM", "sd_tune", "1e999", 24.0f },
        { "PARAM", "sd_level", "-1e999", 0.0f },
        { "PARAM", "tempo", "1e300", 290.0f },
        { "PARAM", "lt_tune", "-400", -24.0f },
        { "PARAM", "out_4", "7", 1.0f },
        { "PARAM", "mute_2", "1", 1.0f },
    };
    for (const auto& c : cases)
    {
        juce::XmlElement machine("MACHINE");
        auto* param = machine.createNewChildElement(c.tag);
        param->setAttribute("id", c.id);
        if (c.value != nullptr)
            param->setAttribute("value", c.value);
        vx::machineFromXml(instanceOf(target).parts(), machine, true, -1);
        EXPECT_FLOAT_EQ(plainValue(target, c.id), c.want) << c.id << " = " << (c.value ? c.value : "(none)");
    }

    // An unknown ID and a PARAM without an ID change nothing.
    const std::string before = machineContent(target);
    juce::XmlElement machine("MACHINE");
    // The current chain start and sync, and cycle 1, are written back so that the defaults for
    // missing attributes do not change the content; false and 0 keep MIDI settings and routing out
    // of it.
    machine.setAttribute("chainStart", instanceOf(target).sequencer().chainStart.load());
    machine.setAttribute("sync2", instanceOf(target).sequencer().sync.load());
    machine.setAttribute("cycle", 1);
    machine.createNewChildElement("PARAM")->setAttribute("id", "no_such");
    machine.createNewChildElement("PARAM")->setAttribute("value", "1");
    // A different tag is not read as a parameter, even with a known ID.
    machine.createNewChildElement("PARAMETER")->setAttribute("id", "bd_tune");
    vx::machineFromXml(instanceOf(target).parts(), machine, false, 0);
    EXPECT_TRUE(sameLines(machineContent(target), before));
}

// intTempo replaces the live value only when the text parses to a finite float: NaN, -inf and
// 1e300, which exceeds float range, keep 111, while text that is not a number reads as 0.
TEST_F(MachineDocument, IntTempoIsTakenOnlyWhenItIsANumber)
{
    const struct
    {
        const char* text;
        float want;
    } cases[] = { { "87.5", 87.5f }, { "nan", 111.0f }, { "1e300", 111.0f }, { "-inf", 111.0f }, { "abc", 0.0f } };
    for (const auto& c : cases)
    {
        instanceOf(target).panel().intTempo = 111.0f;
        juce::XmlElement machine("MACHINE");
        machine.setAttribute("intTempo", c.text);
        vx::machineFromXml(instanceOf(target).parts(), machine, true, -1);
        EXPECT_EQ(instanceOf(target).panel().intTempo, c.want) << c.text;
    }
}

// sync2 clamps to 0..2, e.g. 7 becomes 2 and -1 becomes 0, and lastSync starts from the same
// value.
TEST_F(MachineDocument, SyncSourceIsClampedAndTheTempoFollowerStartsFromIt)
{
    const struct
    {
        const char* text;
        int want;
    } cases[] = { { "1", 1 }, { "2", 2 }, { "7", 2 }, { "-1", 0 } };
    for (const auto& c : cases)
    {
        juce::XmlElement machine("MACHINE");
        machine.setAttribute("sync2", c.text);
        vx::machineFromXml(instanceOf(target).parts(), machine, true, -1);
        EXPECT_EQ(instanceOf(target).sequencer().sync.load(), c.want) << c.text;
        EXPECT_EQ(instanceOf(target).sequencer().lastSync, c.want) << c.text;
    }
}

// Reading a document must leave the session slot, its dirty flag and the panel's mode and track as
// they were.
TEST_F(MachineDocument, ApplyingADocumentChangesNeitherSlotNorDirtyNorMode)
{
    instanceOf(target).slots().slot.store(17);
    instanceOf(target).slots().dirty.store(true);
    // Puts the panel in step write on track 3 before reading, so a change to either would show.
    instanceOf(target).control().restorePanel(vx::Mode::stepWrite, 3, 0, true);
    fillEveryField(source, random);
    vx::machineFromXml(instanceOf(target).parts(), *vx::machineToXml(instanceOf(source).parts()), true, -1);
    EXPECT_EQ(instanceOf(target).slots().slot.load(), 17);
    EXPECT_TRUE(instanceOf(target).slots().dirty.load());
    EXPECT_EQ(instanceOf(target).control().mode(), vx::Mode::stepWrite);
    EXPECT_EQ(instanceOf(target).control().track(), 3);
}
