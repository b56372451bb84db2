/*
 * Feeds the processor state blocks and preset files that are random, cut short, bit-flipped,
 * mutated in values and structure, or nested and sized far beyond normal, then checks the machine
 * with machineInRange after each one. A block the framework cannot read as a VexmorState root must
 * leave the snapshot unchanged. Any block must leave every field in range and render finite,
 * bounded samples. forABoundedTime runs each case up to 400 rounds or 1.5 seconds, stopping at the
 * first fatal failure. Fixed seeds give the same sequence of inputs on every run.
 */
#include "MachineSnapshot.h"
#include "PresetFolder.h"
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

// Random, cut, bit-flipped and absurd state blocks and preset files, each followed by a rendered block. Every case
// runs for a bounded time, with fixed seeds so that a failure repeats.
namespace
{
using Clock = std::chrono::steady_clock;
// A case ends at whichever limit comes first. A slower machine runs fewer rounds, but they are the
// same first rounds.
constexpr auto timePerCase = std::chrono::milliseconds(1500);
constexpr int maxRounds = 400;

// Every value the machine holds lies in its range, and a block renders finite and bounded.
testing::AssertionResult machineInRange(ProcessorFixture& fx)
{
    auto& p = fx.processor;
    // Normalised values must lie in 0..1. The negated test also catches NaN, which fails both
    // comparisons.
    for (auto* param : p.getParameters())
        if (!(param->getValue() >= 0.0f && param->getValue() <= 1.0f))
            return testing::AssertionFailure() << param->getName(40) << " at " << param->getValue();
    for (const auto& pt : instanceOf(p).sequencer().patterns)
        if (pt.lastStep < 1 || pt.lastStep > 16 || pt.scale < 0 || pt.scale > 3 || pt.shuffle < 0 || pt.shuffle > 6 ||
            pt.flam < 0 || pt.flam > 7)
            return testing::AssertionFailure() << "a pattern field out of range";
    for (const auto& t : instanceOf(p).sequencer().tracks)
    {
        // length is bounded before it serves as the loop limit over measures.
        if (t.length < 0 || t.length > 896)
            return testing::AssertionFailure() << "track length " << t.length.load();
        for (int m = 0; m < t.length; ++m)
            if (t.measures[static_cast<std::size_t>(m)] > 95)
                return testing::AssertionFailure() << "measure " << m;
    }
    const auto& s = instanceOf(p).sequencer();
    const auto& mi = instanceOf(p).midiSettings();
    const auto& c = instanceOf(p).control();
    // Each bound matches a clamp seen in the restore tests, such as slot 0..399 and editorScale
    // 40..150.
    const bool ok = s.chainStart >= 0 && s.chainStart <= 95 && s.chainEnd >= s.chainStart && s.chainEnd <= 95 &&
                    s.sync >= 0 && s.sync <= 2 && std::isfinite(instanceOf(p).panel().intTempo) && mi.rx >= 0 &&
                    mi.rx <= 16 && mi.tx >= 1 && mi.tx <= 16 && mi.accVel >= 1 && mi.accVel <= 127 && mi.drag2 >= 0 &&
                    mi.drag2 <= 7 && instanceOf(p).slots().slot >= 0 && instanceOf(p).slots().slot <= 399 &&
                    instanceOf(p).session().editorScale >= 40 && instanceOf(p).session().editorScale <= 150 &&
                    static_cast<int>(c.mode()) >= 0 && static_cast<int>(c.mode()) <= 4 && c.track() >= 0 &&
                    c.track() <= 3 && c.inst() >= 0 && c.inst() <= 11 && c.bank() >= 0 && c.bank() <= 1 &&
                    c.group() >= 0 && c.group() <= 2 && c.ptn() >= 0 && c.ptn() <= 15 && s.currentTrack >= 0 &&
                    s.currentTrack <= 7;
    if (!ok)
        return testing::AssertionFailure() << "a machine field out of range:\n" << machineSnapshot(p).substr(0, 0);
    for (const auto& n : mi.notes)
        if (n < 0 || n > 127)
            return testing::AssertionFailure() << "note " << n.load();

    // Playback is started before rendering, so sequencer and voices actually run on the restored
    // values rather than just holding them.
    instanceOf(p).sequencer().startRequest.store(true);
    const auto out = fx.render(fx.block);
    for (const auto& channel : out)
        for (float x : channel)
            if (!std::isfinite(x) || std::abs(x) > 1.0f)
                return testing::AssertionFailure() << "output sample " << x;
    return testing::AssertionSuccess();
}

juce::String absurdNumber(std::mt19937& random)
{
    // The strings cover different parse edges: values past 32-bit and 64-bit range, past float
    // range, float special words in two cases, empty and blank text, hex, trailing junk, lone
    // signs and dot, and a double denormal.
    static const char* const numbers[] = { "-99999999999999999999",
                                           "99999999999999999999",
                                           "1e308",
                                           "-1e308",
                                           "nan",
                                           "inf",
                                           "-inf",
                                           "",
                                           " ",
                                           "0x7fffffff",
                                           "  12abc",
                                           "-0",
                                           "2147483648",
                                           "-2147483649",
                                           "1.5",
                                           "+",
                                           "-",
                                           ".",
                                           "1e-320",
                                           "NaN" };
    return numbers[random() % std::size(numbers)];
}

// The document with attribute values and elements replaced, removed or repeated at random.
void mutateElement(juce::XmlElement& e, std::mt19937& random)
{
    // Counting down keeps the index valid after an attribute at i is removed. One attribute in
    // eight gets an absurd value, one in eight is removed, and the rest stay.
    for (int i = e.getNumAttributes(); --i >= 0;)
        switch (random() % 8)
        {
        case 0:
            e.setAttribute(e.getAttributeName(i), absurdNumber(random));
            break;
        case 1:
            e.removeAttribute(e.getAttributeName(i));
            break;
        default:
            break;
        }
    // Children are walked from the end, so a removal or an appended copy never shifts the ones
    // still to visit. A copy appended at the end lies past i and is not visited in this pass.
    for (int i = e.getNumChildElements(); --i >= 0;)
    {
        auto* child = e.getChildElement(i);
        switch (random() % 12)
        {
        case 0:
            // true deletes the child, so child is not touched after this.
            e.removeChildElement(child, true);
            break;
        case 1:
            // Copies the child with its whole subtree and appends it as a repeated element.
            e.addChildElement(new juce::XmlElement(*child));
            break;
        default:
            // Ten children in twelve are mutated recursively, so changes reach every depth of the
            // document.
            mutateElement(*child, random);
            break;
        }
    }
}

class StateFuzz : public testing::Test
{
protected:
    StateFuzz()
    {
        fillEveryField(fx.processor, random);
        // good is the state of a fully filled machine, and goodXml is its parsed form, from which
        // every mutated document starts.
        good = stateOf(fx.processor);
        goodXml = juce::AudioProcessor::getXmlFromBinary(good.getData(), static_cast<int>(good.getSize()));
    }

    // Restores the block; a block the framework cannot read as a "VexmorState" must change nothing.
    void apply(const juce::MemoryBlock& block, const char* what)
    {
        const auto xml = juce::AudioProcessor::getXmlFromBinary(block.getData(), static_cast<int>(block.getSize()));
        // Rejection is predicted the way the processor sees it: no readable XML, or a root other
        // than VexmorState regardless of case.
        applyExpecting(block, xml == nullptr || !xml->getTagName().equalsIgnoreCase("VexmorState"), what);
    }

    void applyExpecting(const juce::MemoryBlock& block, bool rejected, const char* what)
    {
        // A snapshot is taken only when rejection is expected, since an accepted block may change
        // anything.
        const std::string before = rejected ? machineSnapshot(fx.processor) : std::string();
        restore(fx.processor, block);
        if (rejected)
        {
            ASSERT_TRUE(sameLines(machineSnapshot(fx.processor), before)) << what;
        }
        ASSERT_TRUE(machineInRange(fx)) << what;
    }

    template <typename F> void forABoundedTime(F&& round)
    {
        const auto end = Clock::now() + timePerCase;
        // HasFatalFailure ends the loop after the first failed ASSERT, so a broken state is not
        // fuzzed any further.
        for (int i = 0; i < maxRounds && Clock::now() < end && !HasFatalFailure(); ++i)
            round(i);
    }

    PresetFolder folder;
    ProcessorFixture fx;
    std::mt19937 random { 1234567 };
    juce::MemoryBlock good;
    std::unique_ptr<juce::XmlElement> goodXml;
};
} // namespace

TEST_F(StateFuzz, RandomBytes)
{
    forABoundedTime(
        [&](int)
        {
            // Up to 2999 random bytes. In half the rounds the first eight are the good block's
            // magic number and text length, so the framework reads a length that usually disagrees
            // with the bytes that follow.
            std::vector<char> bytes(random() % 3000);
            for (auto& b : bytes)
                b = static_cast<char>(random());
            if (!bytes.empty() && random() % 2 == 0)
                std::memcpy(bytes.data(), good.getData(), std::min<std::size_t>(8, bytes.size()));
            apply(juce::MemoryBlock(bytes.data(), bytes.size()), "random bytes");
        });
}

TEST_F(StateFuzz, CutBlocks)
{
    // random() % size ranges from 0 to size - 1, so every prefix shorter than the whole block can
    // occur, the empty one included.
    forABoundedTime([&](int) { apply(juce::MemoryBlock(good.getData(), random() % good.getSize()), "cut block"); });
}

TEST_F(StateFuzz, FlippedBits)
{
    forABoundedTime(
        [&](int)
        {
            auto block = good;
            // One to 24 bits are flipped anywhere in the block, header included.
            const int flips = 1 + static_cast<int>(random() % 24);
            for (int k = 0; k < flips; ++k)
            {
                const auto bit = random() % (block.getSize() * 8);
                static_cast<char*>(block.getData())[bit / 8] ^= static_cast<char>(1 << (bit % 8));
            }
            apply(block, "flipped bits");
        });
}

TEST_F(StateFuzz, AbsurdValuesAndMissingOrRepeatedElements)
{
    forABoundedTime(
        [&](int)
        {
            // Each round mutates a fresh copy of the good document, so mutations never build up
            // across rounds.
            juce::XmlElement state(*goodXml);
            mutateElement(state, random);
            apply(blockOf(state.toString()), "mutated document");
        });
}

TEST_F(StateFuzz, PatternBlobsOfRandomBytesAndLengths)
{
    forABoundedTime(
        [&](int)
        {
            juce::XmlElement state(*goodXml);
            // The MACHINE element's patterns attribute gets up to 19999 random bytes,
            // base64-encoded.
            std::vector<std::uint8_t> bytes(random() % 20000);
            for (auto& b : bytes)
                b = static_cast<std::uint8_t>(random());
            if (bytes.size() >= 4 && random() % 4 != 0)
                bytes[0] = 1, bytes[1] = 0, bytes[2] = 0x58, bytes[3] = 0x56;
            auto text = juce::MemoryBlock(bytes.data(), bytes.size()).toBase64Encoding();
            // toBase64Encoding writes a byte count, a dot and then the characters. Putting an
            // absurd number before the dot leaves a count that disagrees with the text.
            if (random() % 3 == 0) // a count that does not match the characters
                text = absurdNumber(random) + text.fromFirstOccurrenceOf(".", true, false);
            state.getChildByName("MACHINE")->setAttribute("patterns", text);
            apply(blockOf(state.toString()), "random blob");
        });
}

TEST_F(StateFuzz, DeeplyNestedAndHugeDocuments)
{
    // The good MACHINE element as text, placed after or around each nest.
    const auto machine = goodXml->getChildByName("MACHINE")->toString(juce::XmlElement::TextFormat().withoutHeader());
    for (int depth : { 65, 1000, 200000 })
    {
        const juce::String nest =
            juce::String::repeatedString("<X>", depth) + juce::String::repeatedString("</X>", depth);
        // Deeper than any document of ours: refused whole, before the framework's parser recurses into it.
        applyExpecting(blockOf("<VexmorState slot=\"3\">" + nest + machine + "</VexmorState>"), true, "deep outside");
        // Here the nest sits inside MACHINE, just before its MIDI element, so a depth check
        // limited to the root's top level would miss it.
        applyExpecting(blockOf("<VexmorState>" + machine.replace("<MIDI", nest + "<MIDI") + "</VexmorState>"), true,
                       "deep inside");
        // A "/>" inside quotes does not close the tag.
        const juce::String quoted = juce::String::repeatedString("<X a=\"/>\">", depth);
        // Every opening tag carries "/>" inside a quoted value. A depth count that took any "/>"
        // as a tag's end would see no nesting at all.
        applyExpecting(blockOf("<VexmorState>" + quoted + "</VexmorState>"), true, "deep with quotes");
    }

    std::string params;
    for (int i = 0; i < 100000; ++i)
        params += "<PARAM id=\"bd_tune\" value=\"" + std::to_string(i % 49 - 24) + "\"/>";
    apply(blockOf("<VexmorState><MACHINE>" + juce::String(params) + "</MACHINE></VexmorState>"), "100000 parameters");

    // 8 << 20 is 8388608 characters after a count of 4, so the count and the text disagree by far.
    const juce::String longText = juce::String::repeatedString("A", 8 << 20);
    apply(blockOf("<VexmorState><MACHINE patterns=\"4." + longText + "\"/></VexmorState>"), "8 MB blob");
    // 1 << 20 nines for mode: a number far beyond any integer type, which must still end in range.
    apply(blockOf("<VexmorState mode=\"" + juce::String::repeatedString("9", 1 << 20) + "\"/>"), "a million digits");
    apply(blockOf("<VexmorState><MACHINE><MIDI notes=\"" + juce::String::repeatedString("1,", 1 << 20) +
                  "\"/></MACHINE></VexmorState>"),
          "a million notes");
}

TEST_F(StateFuzz, PresetFiles)
{
    // Slot 9's file is written from the seeded machine, then parsed and kept as text; these are
    // the starting points the rounds corrupt.
    const auto file = instanceOf(fx.processor).presetBank().fileFor(9);
    ASSERT_TRUE(instanceOf(fx.processor).slots().saveSlot(9, "seed"));
    const auto goodPreset = juce::parseXML(file);
    ASSERT_NE(goodPreset, nullptr);
    const juce::String goodText = file.loadFileAsString();

    forABoundedTime(
        [&](int round)
        {
            // Four corruptions take turns: a mutated document, cut text, eight flipped bits, or
            // random bytes.
            switch (round % 4)
            {
            case 0:
            {
                juce::XmlElement preset(*goodPreset);
                mutateElement(preset, random);
                file.replaceWithText(preset.toString());
                break;
            }
            case 1:
                file.replaceWithText(
                    goodText.substring(0, static_cast<int>(random() % static_cast<unsigned>(goodText.length()))));
                break;
            case 2:
            {
                juce::MemoryBlock bytes(goodText.toRawUTF8(), goodText.getNumBytesAsUTF8());
                for (int k = 0; k < 8; ++k)
                {
                    const auto bit = random() % (bytes.getSize() * 8);
                    static_cast<char*>(bytes.getData())[bit / 8] ^= static_cast<char>(1 << (bit % 8));
                }
                file.replaceWithData(bytes.getData(), bytes.getSize());
                break;
            }
            default:
            {
                std::vector<char> bytes(random() % 2000);
                for (auto& b : bytes)
                    b = static_cast<char>(random());
                file.replaceWithData(bytes.data(), bytes.size());
                break;
            }
            }
            // Rescanning after each rewrite makes the bank look at the file just written before
            // the slot is loaded.
            instanceOf(fx.processor).presetBank().scan();
            // carry and recallOut are set at random, so loading runs under every combination of
            // these two flags.
            instanceOf(fx.processor).midiSettings().carry.store(random() % 2 == 0);
            instanceOf(fx.processor).midiSettings().recallOut.store(random() % 2 == 0);
            instanceOf(fx.processor).slots().loadSlot(9);
            ASSERT_TRUE(machineInRange(fx));
            // Renaming the slot and reading its program name also go through the corrupted file,
            // and the machine must still be in range afterwards.
            instanceOf(fx.processor).slots().renameSlot(9, "renamed");
            (void)fx.processor.getProgramName(9);
            ASSERT_TRUE(machineInRange(fx));
        });

    const juce::String deep = juce::String::repeatedString("<X>", 300000);
    // 300000 unclosed levels under a preset root: the scan must report slot 9 as unused, and
    // loading it must leave the machine in range.
    file.replaceWithText("<VexmorPreset name=\"DEEP\"><MACHINE>" + deep);
    instanceOf(fx.processor).presetBank().scan();
    EXPECT_FALSE(instanceOf(fx.processor).presetBank().isUsed(9));
    instanceOf(fx.processor).slots().loadSlot(9);
    EXPECT_TRUE(machineInRange(fx));
}
