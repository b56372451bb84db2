/*
 * Turns a processor's restorable state into text, one "name = value" line per value, so that tests
 * can compare two processors with sameLines and see which field differs. The pieces nest.
 * patternMemory covers patterns and tracks, and factoryPart adds the sound parameters and the
 * chain that factory content sets. machineContent adds every parameter plus the sequencer and MIDI
 * settings, and machineSnapshot adds panel, slot and session fields on top. fillEveryField moves
 * those fields off their fresh values so that a save and restore round trip has something to
 * prove; the last helpers wrap get/setStateInformation and build raw state blocks.
 */
#include "MachineSnapshot.h"
#include "FactoryContent.h"

#include <sstream>

namespace
{
template <typename T> void line(std::ostringstream& out, const std::string& name, const T& value)
{
    out << name << " = " << value << "\n";
}

int randomInt(std::mt19937& random, int lo, int hi)
{
    return std::uniform_int_distribution<int>(lo, hi)(random);
}
} // namespace

std::string patternMemory(const VexmorAudioProcessor& p)
{
    std::ostringstream out;
    const auto& s = instanceOf(p).sequencer();
    for (int i = 0; i < vx::numPatterns; ++i)
    {
        const auto& pt = s.patterns[static_cast<std::size_t>(i)];
        // The trailing space lets the field name follow directly, giving lines such as "pattern 5
        // rows 3 = ...".
        const std::string name = "pattern " + std::to_string(i) + " ";
        for (int r = 0; r < vx::numRows; ++r)
        {
            line(out, name + "rows " + std::to_string(r), pt.rows[static_cast<std::size_t>(r)].load());
            line(out, name + "strong " + std::to_string(r), pt.strong[static_cast<std::size_t>(r)].load());
        }
        line(out, name + "flamSteps", pt.flamSteps.load());
        line(out, name + "lastStep", pt.lastStep.load());
        line(out, name + "scale", pt.scale.load());
        line(out, name + "shuffle", pt.shuffle.load());
        line(out, name + "flam", pt.flam.load());
    }
    for (int t = 0; t < vx::numTracks; ++t)
    {
        const auto& track = s.tracks[static_cast<std::size_t>(t)];
        std::string measures;
        // Only measures below the track's length are written, so values stored past the length
        // never make two snapshots differ; a length 2 track holding 4 and 7 prints "track 1 = 2: 4
        // 7 ".
        for (int m = 0; m < track.length.load(); ++m)
            measures += std::to_string(track.measures[static_cast<std::size_t>(m)].load()) + " ";
        line(out, "track " + std::to_string(t), std::to_string(track.length.load()) + ": " + measures);
    }
    return out.str();
}

std::string machineContent(const VexmorAudioProcessor& p)
{
    std::ostringstream out;
    // Nine significant digits are enough for any float to print back to the same value, so two
    // lines match only when the floats are equal.
    out.precision(9);
    // Every ranged parameter is printed in its own range under its ID; parameters of other types
    // are skipped.
    for (auto* param : p.getParameters())
        if (const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*>(param))
            line(out, ranged->getParameterID().toStdString(), ranged->convertFrom0to1(ranged->getValue()));
    out << patternMemory(p);

    const auto& s = instanceOf(p).sequencer();
    line(out, "chainStart", s.chainStart.load());
    line(out, "chainEnd", s.chainEnd.load());
    line(out, "cycle", s.cycle.load());
    line(out, "sync", s.sync.load());
    line(out, "intTempo", instanceOf(p).panel().intTempo);

    const auto& m = instanceOf(p).midiSettings();
    line(out, "rx", m.rx.load());
    line(out, "tx", m.tx.load());
    for (int i = 0; i < vx::numInstruments; ++i)
        line(out, "note " + std::to_string(i), m.notes[static_cast<std::size_t>(i)].load());
    line(out, "accVel", m.accVel.load());
    line(out, "cc", m.cc.load());
    line(out, "pc", m.pc.load());
    line(out, "out", m.out.load());
    line(out, "drag2", m.drag2.load());
    line(out, "carry", m.carry.load());
    line(out, "recallOut", m.recallOut.load());
    return out.str();
}

std::string factoryPart(const VexmorAudioProcessor& p)
{
    std::ostringstream out;
    out.precision(9);
    for (const auto& id : VexmorAudioProcessor::soundParamIds())
        if (id != "volume")
            line(out, id.toStdString(), plainValue(p, id.toRawUTF8()));
    out << patternMemory(p);
    line(out, "chainStart", instanceOf(p).sequencer().chainStart.load());
    line(out, "chainEnd", instanceOf(p).sequencer().chainEnd.load());
    return out.str();
}

std::string factoryPartOf(int i)
{
    // The processor is new, so before the load it holds its start-up state.
    VexmorAudioProcessor f;
    vx::loadFactoryContent(instanceOf(f).parts(), i);
    return factoryPart(f);
}

// Reads both texts one line at a time. Where one text runs out first, its missing lines read
// "(end)", so a length mismatch also fails. Reporting stops after ten differing lines, so a large
// mismatch shows only its first ten; the result is a success only when no line differs.
testing::AssertionResult sameLines(const std::string& actual, const std::string& expected)
{
    std::istringstream a(actual);
    std::istringstream e(expected);
    std::string la;
    std::string le;
    int shown = 0;
    auto result = testing::AssertionFailure();
    while (shown < 10)
    {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreE = static_cast<bool>(std::getline(e, le));
        if (!moreA && !moreE)
            break;
        if (!moreA)
            la = "(end)";
        if (!moreE)
            le = "(end)";
        if (la != le)
        {
            result << "\n  actual   " << la << "\n  expected " << le;
            ++shown;
        }
    }
    return shown == 0 ? testing::AssertionSuccess() : result;
}

std::string machineSnapshot(const VexmorAudioProcessor& p)
{
    std::ostringstream out;
    out << machineContent(p);
    const auto& c = instanceOf(p).control();
    line(out, "mode", static_cast<int>(c.mode()));
    line(out, "panel track", c.track());
    line(out, "inst", c.inst());
    line(out, "tempoDisplay", c.tempoDisplay());
    line(out, "bank", c.bank());
    line(out, "group", c.group());
    line(out, "ptn", c.ptn());
    line(out, "slot", instanceOf(p).slots().slot.load());
    line(out, "dirty", instanceOf(p).slots().dirty.load());
    line(out, "editorScale", instanceOf(p).session().editorScale.load());
    line(out, "trackMode", instanceOf(p).sequencer().trackMode.load());
    line(out, "tapWrite", instanceOf(p).sequencer().tapWrite.load());
    line(out, "currentTrack", instanceOf(p).sequencer().currentTrack.load());
    return out.str();
}

void fillEveryField(VexmorAudioProcessor& p, std::mt19937& random)
{
    for (auto* param : p.getParameters())
    {
        // A value away from the default that the parameter can hold exactly (choices and bools flip).
        const float current = param->getValue();
        const float v = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
        param->setValueNotifyingHost(std::abs(v - current) > 0.25f ? v : 1.0f - current);
    }

    auto& s = instanceOf(p).sequencer();
    for (auto& pt : s.patterns)
    {
        for (int r = 0; r < vx::numRows; ++r)
        {
            pt.rows[static_cast<std::size_t>(r)].store(static_cast<std::uint32_t>(random()));
            pt.strong[static_cast<std::size_t>(r)].store(static_cast<std::uint32_t>(random()));
        }
        pt.flamSteps.store(static_cast<std::uint32_t>(random()));
        pt.lastStep.store(randomInt(random, 1, 16));
        pt.scale.store(randomInt(random, 0, 3));
        pt.shuffle.store(randomInt(random, 0, 6));
        pt.flam.store(randomInt(random, 0, 7));
    }
    // The lengths include 0 and 1 as well as several larger sizes; each measure below a track's
    // length gets a value from 0 to 95.
    const int lengths[vx::numTracks] = { 0, 1, 17, 300, 896, 2, 95, 64 };
    for (int t = 0; t < vx::numTracks; ++t)
    {
        auto& track = s.tracks[static_cast<std::size_t>(t)];
        for (int m = 0; m < lengths[t]; ++m)
            track.measures[static_cast<std::size_t>(m)].store(static_cast<std::uint8_t>(randomInt(random, 0, 95)));
        track.length.store(lengths[t]);
    }
    // The chain, cycle, sync and remembered tempo are set to values the fresh processor does not
    // hold, so a restore that drops any of them shows up as a differing line.
    s.chainStart.store(61);
    s.chainEnd.store(70);
    s.cycle.store(false);
    s.sync.store(vx::Sequencer::syncMidiClock);
    instanceOf(p).panel().intTempo = 97.3f;

    auto& m = instanceOf(p).midiSettings();
    m.setRx(5);
    m.setTx(3);
    for (int i = 0; i < vx::numInstruments; ++i)
        m.setNote(i, 60 + i * 3);
    m.setAccVel(77);
    m.cc.store(false);
    m.pc.store(false);
    m.out.store(true);
    m.setDrag2(5);
    m.carry.store(true);
    m.recallOut.store(true);

    auto& c = instanceOf(p).control();
    c.restorePanel(vx::Mode::trkWrite, 2, 11, false);
    c.restoreSelection(1, 0, 13);
    // Slot and dirty flag also belong to the snapshot and must survive a save and restore.
    instanceOf(p).slots().slot.store(287);
    instanceOf(p).slots().dirty.store(true);
    instanceOf(p).session().editorScale.store(133);
}

// The same conversion FactoryContentTest uses: the host's 0..1 value mapped back into the
// parameter's own range.
float plainValue(const VexmorAudioProcessor& p, const char* id)
{
    const auto* param = instanceOf(p).parameters.getParameter(id);
    return param->convertFrom0to1(param->getValue());
}

void setPlainValue(VexmorAudioProcessor& p, const char* id, float value)
{
    auto* param = instanceOf(p).parameters.getParameter(id);
    param->setValueNotifyingHost(param->convertTo0to1(value));
}

// Captures the processor's saved state exactly as a host would receive it.
juce::MemoryBlock stateOf(VexmorAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation(block);
    return block;
}

void restore(VexmorAudioProcessor& p, const juce::MemoryBlock& state)
{
    p.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
}

// Writes a fixed header integer, then the byte count, then the text's UTF-8 bytes, all
// little-endian as MemoryOutputStream writes them. Tests can then hand setStateInformation any XML
// text without going through a processor. sizeInBytes counts the terminating zero byte, so that
// byte is written as part of the text.
juce::MemoryBlock blockOf(const juce::String& xmlText)
{
    juce::MemoryOutputStream out;
    out.writeInt(0x21324356);
    const auto text = xmlText.toUTF8();
    const auto length = static_cast<int>(text.sizeInBytes());
    out.writeInt(length);
    out.write(text.getAddress(), static_cast<size_t>(length));
    return out.getMemoryBlock();
}
