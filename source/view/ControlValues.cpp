/*
 * Turns a PanelSnapshot into the words a screen reader speaks. controlValue picks a control's
 * value by its kind: step and function keys go through the lamp and step rules here, and the
 * screen, LED and small displays reuse PanelView's texts. announcement compares two snapshots and
 * speaks the preset line and the screen's prompt or message only when they change. spoken
 * collapses blanks so that padded screen columns read as plain text.
 */
#include "ControlValues.h"

#include "HardwareControl.h"
#include "Instruments.h"
#include "Keys.h"
#include "PanelView.h"
#include "Pattern.h"

#include <algorithm>
#include <array>

namespace vx::view
{
namespace
{
// A dark lamp maps to the empty string, so it adds nothing to the value.
std::string lampWord(Lamp lamp)
{
    switch (lamp)
    {
    case Lamp::lit:
        return "lit";
    case Lamp::blinking:
        return "blinking";
    case Lamp::dark:
        break;
    }
    return "";
}

// A step of the edited row: off, on, or on at the strong level (the accent), and flamming.
std::string stepState(const PanelSnapshot& s, int k)
{
    // lastStep is clamped to 1..numStepKeys first; with lastStep 12, keys 12..15 read "after the
    // last step" whatever their bits hold.
    if (k >= std::clamp(s.lastStep, 1, vxgeo::numStepKeys))
        return "after the last step";
    if (!Pattern::has(s.instRow, k))
        return "off";
    std::string state = "on";
    // Accent and flam bits are read only for an instrument index in range, and flam only if that
    // instrument is flammable.
    if (s.inst < numInstruments && Pattern::has(s.instStrong, k))
        state += ", accent";
    if (s.inst < numInstruments && flammable[s.inst] != 0 && Pattern::has(s.flamSteps, k))
        state += ", flam";
    return state;
}

// The cases are tried in the same order as stepLamps, so the spoken state follows what the lamps
// show.
std::string stepKeyValue(const PanelSnapshot& s, int k)
{
    if (s.flashTicks > 0)
        return k == s.flashKey ? "lit" : "";
    if (s.armed == keys::instrumentSelect)
        return HardwareControl::instForKey(k) == s.inst ? "blinking" : "";
    if (s.mode == Mode::ptnPlay)
        return inChain(s, k) ? "in chain" : "";
    if (showsSteps(s))
        return stepState(s, k);
    if (s.mode == Mode::stepWrite || s.mode == Mode::tapWrite)
        return k == s.ptn ? "selected" : "";
    return k == s.shownPattern() % vxgeo::numStepKeys ? "lit" : "";
}

std::string functionKeyValue(const PanelSnapshot& s, int key)
{
    if (key == keys::start)
        return s.playing ? "playing" : "";
    if (key == keys::scale)
        return HardwareControl::scaleName(s.scale);
    // An armed SHIFT reads "latched"; any other armed key is waiting for its second key.
    if (key == s.armed)
        return key == keys::shift ? "latched" : "blinking, waiting for a key";
    return vxgeo::hasLamp(key) ? lampWord(functionLamp(s, key)) : "";
}

bool presetChanged(const PanelSnapshot& before, const PanelSnapshot& after)
{
    return before.slot != after.slot || before.presetName != after.presetName || before.initActive != after.initActive;
}
} // namespace

// Leading blanks never set the flag because said is still empty, and trailing blanks set it with
// nothing after them; "  A\t  B " becomes "A B".
std::string spoken(std::string_view text)
{
    std::string said;
    bool blank = false;
    for (const char c : text)
    {
        if (c == ' ' || c == '\t')
        {
            blank = !said.empty();
            continue;
        }
        if (blank)
            said += ' ';
        blank = false;
        said += c;
    }
    return said;
}

std::string controlValue(const PanelSnapshot& s, const vxgeo::Control& control, std::string_view knobText)
{
    using vxgeo::ControlKind;
    switch (control.kind)
    {
    case ControlKind::knob:
        return std::string(knobText);
    case ControlKind::mini:
        if (control.role == vxgeo::Role::slider)
            return std::string(knobText);
        // The index is clamped so that a bad control index still reads an existing display.
        return miniText(s, std::clamp(control.index, 0, vxgeo::numMinis - 1));
    case ControlKind::key:
        // Key indices below firstStepKey are function keys; the rest are rebased so the first step
        // key is step 0.
        return control.index < vxgeo::firstStepKey ? functionKeyValue(s, control.index)
                                                   : stepKeyValue(s, control.index - vxgeo::firstStepKey);
    case ControlKind::led:
        return spoken(ledText(s));
    case ControlKind::screenLine:
        // screenLines always returns three lines; the clamp keeps the index within them.
        return spoken(screenLines(s)[static_cast<std::size_t>(std::clamp(control.index, 0, 2))]);
    case ControlKind::presetMenu:
        // The preset menu reads the middle line, the preset number and name.
        return spoken(screenLines(s)[1]);
    case ControlKind::syncKey:
        return syncKeycapLit(s) ? "on" : "off";
    case ControlKind::outputKey:
        return s.openPage == 1 ? "open" : "";
    case ControlKind::midiKey:
        return s.openPage == 0 ? "open" : "";
    case ControlKind::prevPreset:
    // The preset arrows have no value, so they fall through to the empty string.
    case ControlKind::nextPreset:
        break;
    }
    return "";
}

std::string announcement(const PanelSnapshot& before, const PanelSnapshot& after)
{
    std::string said;
    if (presetChanged(before, after))
        said = spoken(screenLines(after)[1]);
    const bool asking = !after.pendingPrompt.empty();
    // A pending prompt hides the message, as it does on the screen.
    const std::string& shown = asking ? after.pendingPrompt : after.message;
    const std::string& shownBefore = before.pendingPrompt.empty() ? before.message : before.pendingPrompt;
    // Only a message can count as shown anew; a rise in its tick count marks the same text shown
    // again.
    const bool shownAnew = !asking && after.messageTicks > before.messageTicks;
    if (!shown.empty() && (shown != shownBefore || shownAnew))
        said += (said.empty() ? "" : ". ") + shown;
    return said;
}
} // namespace vx::view
