/*
 * Converts the whole machine to and from a MACHINE XML element. Saving writes one PARAM child per
 * ranged parameter in plain units, the pattern blob as base-64 text, the chain and sync
 * attributes, the tempo memory and a MIDI child. Loading walks the same pieces in that order and
 * clamps every value, then selects the chain's first pattern. The full flag and the outputs
 * argument decide whether sync, tempo, MIDI settings and routing parameters are taken over or left
 * as they are live.
 */
#include "MachineDocument.h"

#include "PatternBlob.h"
#include "XmlValues.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr int documentVersion = 1;
constexpr int defaultTxChannel = 10;
constexpr int defaultAccVel = 100;
constexpr int dragAllChoice = 7; // what an old document's "drag" switch meant

int bit(bool b)
{
    return b ? 1 : 0;
}

// Joins the stored note numbers with commas, for example 36,38,42; applyMidiSettings splits them
// back in the same order.
juce::String noteList(const vx::MidiSettings& m)
{
    juce::StringArray notes;
    for (const auto& n : m.notes)
        notes.add(juce::String(n.load()));
    return notes.joinIntoString(",");
}

// The pattern blob in the framework's base-64 form ("<byte count>.<characters>"). The framework sizes its buffer
// from the count before decoding, so a count beyond any blob of ours is cut to that length first: the bytes past it
// are never read anyway. Nothing when the text has no ".".
std::optional<juce::MemoryBlock> decodeBlob(const juce::String& text)
{
    const int dot = text.indexOfChar('.');
    if (dot < 0)
        return std::nullopt;
    // The count is clamped into 0..maxBytes and then joined back onto the text from the dot
    // onward, so the framework never sizes a buffer beyond a blob's largest size.
    const int count = vx::xml::parseInt(text.substring(0, dot), 0, static_cast<int>(vx::blob::maxBytes));
    juce::MemoryBlock bytes;
    bytes.fromBase64Encoding(juce::String(count) + text.substring(dot));
    return bytes;
}

void applyMidiSettings(vx::MidiSettings& m, const juce::XmlElement& e)
{
    using vx::xml::intAttribute;
    // Each attribute falls back to its default when absent and is limited to its range; rx's range
    // starts at omni, so omni is both its default and its floor.
    m.setRx(intAttribute(e, "rx", vx::MidiSettings::omni, vx::MidiSettings::omni, vx::MidiSettings::maxChannel));
    m.setTx(intAttribute(e, "tx", defaultTxChannel, vx::MidiSettings::minChannel, vx::MidiSettings::maxChannel));
    m.setAccVel(intAttribute(e, "accVel", defaultAccVel, vx::MidiSettings::minAccVel, vx::MidiSettings::maxAccVel));
    m.cc.store(e.getBoolAttribute("cc", true));
    m.pc.store(e.getBoolAttribute("pc", true));
    m.out.store(e.getBoolAttribute("out", false));
    // An old document's drag switch of 1 maps to choice 7, which is used only as the fallback when
    // drag2 is absent; a drag2 that is present wins.
    const int oldDrag = intAttribute(e, "drag", 0, INT_MIN, INT_MAX) == 1 ? dragAllChoice : 0;
    m.setDrag2(intAttribute(e, "drag2", oldDrag, 0, vx::MidiSettings::numExportChoices - 1));
    m.carry.store(e.getBoolAttribute("carry", false));
    m.recallOut.store(e.getBoolAttribute("recallOut", false));

    // Every "," starts a new piece, empty ones included; an empty list has no pieces at all. Pieces after the
    // eleventh are never read.
    const std::string list = e.getStringAttribute("notes").toStdString();
    std::vector<std::string> pieces;
    // Example: "36,,38" gives the pieces "36", "" and "38"; the loop stops at the last comma or
    // once numInstruments pieces are held.
    for (std::size_t from = 0; !list.empty() && pieces.size() < vx::numInstruments;)
    {
        const auto comma = list.find(',', from);
        pieces.push_back(list.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    // Instruments past the last piece take their default note; every piece that exists is parsed
    // into 0..maxNote.
    for (int i = 0; i < vx::numInstruments; ++i)
        m.setNote(
            i, static_cast<std::size_t>(i) < pieces.size()
                   ? vx::xml::parseInt(juce::String(pieces[static_cast<std::size_t>(i)]), 0, vx::MidiSettings::maxNote)
                   : vx::MidiSettings::defaultNotes[static_cast<std::size_t>(i)]);
}

// Routing parameters are told apart by their ID prefix; machineFromXml skips them when the live
// routing is to be kept.
bool isRoutingId(const juce::String& id)
{
    return id.startsWith("out_") || id.startsWith("mute_");
}
} // namespace

std::unique_ptr<juce::XmlElement> vx::machineToXml(const MachineParts& m)
{
    auto machine = std::make_unique<juce::XmlElement>("MACHINE");
    machine->setAttribute("version", documentVersion);

    // Only ranged parameters are saved, each converted from its normalised value back to plain
    // units.
    for (auto* p : m.parameters.processor.getParameters())
        if (const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*>(p))
        {
            auto* param = machine->createNewChildElement("PARAM");
            param->setAttribute("id", ranged->getParameterID());
            param->setAttribute("value", static_cast<double>(ranged->convertFrom0to1(ranged->getValue())));
        }

    // The framework's base-64 text starts with a byte count and a dot, which decodeBlob relies on
    // when reading it back.
    const auto bytes = vx::writePatternBlob(m.sequencer);
    machine->setAttribute("patterns", juce::MemoryBlock(bytes.data(), bytes.size()).toBase64Encoding());
    machine->setAttribute("chainStart", m.sequencer.chainStart.load());
    machine->setAttribute("chainEnd", m.sequencer.chainEnd.load());
    machine->setAttribute("cycle", bit(m.sequencer.cycle.load()));
    machine->setAttribute("sync2", m.sequencer.sync.load());
    machine->setAttribute("intTempo", static_cast<double>(m.panel.fields().intTempo));

    const auto& settings = m.midiSettings;
    auto* midi = machine->createNewChildElement("MIDI");
    midi->setAttribute("rx", settings.rx.load());
    midi->setAttribute("tx", settings.tx.load());
    midi->setAttribute("accVel", settings.accVel.load());
    midi->setAttribute("cc", bit(settings.cc.load()));
    midi->setAttribute("pc", bit(settings.pc.load()));
    midi->setAttribute("out", bit(settings.out.load()));
    midi->setAttribute("drag2", settings.drag2.load());
    midi->setAttribute("carry", bit(settings.carry.load()));
    midi->setAttribute("recallOut", bit(settings.recallOut.load()));
    midi->setAttribute("notes", noteList(settings));
    return machine;
}

void vx::machineFromXml(const MachineParts& m, const juce::XmlElement& machine, bool full, int outputs)
{
    // Example: full true with outputs -1 loads the routing; outputs 0 skips it whatever full is;
    // outputs 1 always takes it.
    const bool skipOutputs = outputs < 0 ? !full : outputs == 0;

    for (const auto* child : machine.getChildIterator())
    {
        if (!child->getTagName().equalsIgnoreCase("PARAM"))
            continue;
        const juce::String id = child->getStringAttribute("id");
        if (skipOutputs && isRoutingId(id))
            continue;
        auto* param = m.parameters.getParameter(id);
        if (param == nullptr)
            continue;
        // Out-of-range values end at the range's ends; a value that is not a number counts as a missing one.
        const auto value = static_cast<float>(std::clamp(vx::xml::doubleAttribute(*child, "value", 0.0),
                                                         static_cast<double>(-FLT_MAX), static_cast<double>(FLT_MAX)));
        // Each value gets its own change gesture so the host sees a complete edit, and the
        // normalised value is limited to 0..1.
        param->beginChangeGesture();
        param->setValueNotifyingHost(juce::jlimit(0.0f, 1.0f, param->convertTo0to1(value)));
        param->endChangeGesture();
    }

    // A missing or dotless patterns attribute leaves the pattern memory as it is.
    if (const auto bytes = decodeBlob(machine.getStringAttribute("patterns")))
        vx::readPatternBlob(m.sequencer, static_cast<const std::uint8_t*>(bytes->getData()), bytes->getSize());

    // chainEnd never falls below chainStart; when chainEnd is absent it equals chainStart, so the
    // chain covers a single pattern.
    const int chainStart = vx::xml::intAttribute(machine, "chainStart", 0, 0, vx::lastPattern);
    m.sequencer.chainStart.store(chainStart);
    m.sequencer.chainEnd.store(vx::xml::intAttribute(machine, "chainEnd", chainStart, chainStart, vx::lastPattern));
    m.sequencer.cycle.store(machine.getBoolAttribute("cycle", true));

    if (full)
    {
        vx::PanelHandOver::Fields panel;
        // The sync part is always posted in a full load; the tempo part joins only when a usable
        // tempo was found.
        unsigned parts = vx::PanelHandOver::sync;
        const int sync =
            vx::xml::intAttribute(machine, "sync2", vx::Sequencer::syncInternal, 0, vx::Sequencer::numSyncSources - 1);
        m.sequencer.sync.store(sync);
        panel.lastSync = sync;
        // A tempo that is no finite number a float can hold is ignored like a missing one: the live value stays.
        if (machine.hasAttribute("intTempo"))
        {
            const double tempo = vx::xml::doubleAttribute(machine, "intTempo", std::nan(""));
            // NaN fails this comparison, so the NaN fallback for a missing or non-numeric value is
            // refused together with infinities and values beyond float range.
            if (std::abs(tempo) <= static_cast<double>(FLT_MAX))
            {
                panel.intTempo = static_cast<float>(tempo);
                parts |= vx::PanelHandOver::tempo;
            }
        }
        m.panel.set(panel, parts);
        if (const auto* midi = machine.getChildByName("MIDI"))
            applyMidiSettings(m.midiSettings, *midi);
    }
    m.panel.selectPattern(chainStart);
}
