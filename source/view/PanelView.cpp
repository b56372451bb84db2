/*
 * Holds the panel's display rules, which read only a PanelSnapshot. Step lamps get a brightness
 * from a chain of cases: an instrument flash, then INSTRUMENT SELECT, then the pattern-play chain,
 * then write modes, then the track modes. Function lamps are lit, blinking or dark, and
 * functionLampLit resolves blinking through the shared blink counter. The screen's three lines,
 * the three-character LED text and the small tune displays are built as padded strings for the
 * view to draw or speak.
 */
#include "PanelView.h"

#include "HardwareControl.h"
#include "Instruments.h"
#include "Keys.h"
#include "PatternIndex.h"
#include "PresetMenu.h"
#include "Sequencer.h"
#include "SlotCount.h"

#include <algorithm>
#include <cmath>

namespace vx::view
{
namespace
{
constexpr int modeColumn = 11;   // the mode name's width on the mode line
constexpr int genreColumn = 11;  // the genre's width on the status line
constexpr int shuffleColumn = 9; // "SHUF n" and its padding
constexpr int ledWidth = 3;
constexpr int knobPercent = 100;
constexpr int maxShuffle = 6; // SHUFFLE 7

// Both pads only lengthen a text and never cut a longer one.
std::string padRight(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

std::string padLeft(std::string text, std::size_t width, char fill)
{
    if (text.size() < width)
        text.insert(0, width - text.size(), fill);
    return text;
}

bool inWriteMode(Mode m) noexcept
{
    return m == Mode::stepWrite || m == Mode::tapWrite;
}

long rounded(float value) noexcept
{
    // std::lround rounds halves away from zero, so 119.5 BPM shows as 120.
    return std::lround(value);
}

std::string tempoText(const PanelSnapshot& s)
{
    // An external tempo above 0 replaces the tempo knob's.
    return std::to_string(rounded(s.extTempo > 0.0f ? s.extTempo : s.tempo));
}

Lamp lamp(bool lit, bool blinking) noexcept
{
    return !lit ? Lamp::dark : blinking ? Lamp::blinking : Lamp::lit;
}
} // namespace

int PanelSnapshot::selectedPattern() const noexcept
{
    // Patterns are numbered bank first, then group, then the key within the group.
    return bank * patternsPerBank + group * patternsPerGroup + ptn;
}

int PanelSnapshot::shownPattern() const noexcept
{
    return playing ? currentPattern : selectedPattern();
}

bool blinkOn(int blink) noexcept
{
    // The lamp is on for the first blinkHalfPeriod counts and off for the next; with a half period
    // of 8, counts 0..7 are on and 8..15 off.
    return ((blink / blinkHalfPeriod) & 1) == 0;
}

std::array<float, vxgeo::numStepKeys> stepLamps(const PanelSnapshot& s)
{
    std::array<float, vxgeo::numStepKeys> lamps {};
    // The flash hides everything else, even when flashKey is out of range and nothing lights.
    if (s.flashTicks > 0)
    {
        if (s.flashKey >= 0 && s.flashKey < vxgeo::numStepKeys)
            lamps[s.flashKey] = lampFull;
        return lamps;
    }
    if (s.armed == keys::instrumentSelect)
    {
        // The keys of the current instrument blink together and are all dark in the off phase.
        if (blinkOn(s.blink))
            for (int k = 0; k < vxgeo::numStepKeys; ++k)
                if (HardwareControl::instForKey(k) == s.inst)
                    lamps[k] = lampFull;
        return lamps;
    }
    if (s.mode == Mode::ptnPlay)
    {
        for (int k = 0; k < vxgeo::numStepKeys; ++k)
        {
            // A running light through the chain display.
            const bool running = s.playing && k == s.shownStep;
            // The playing step inverts its key: a lit chain key goes dark and a dark key lights
            // up.
            lamps[k] = inChain(s, k) != running ? lampFull : 0.0f;
        }
        return lamps;
    }
    if (inWriteMode(s.mode))
    {
        if (!showsSteps(s))
        {
            // Before steps are shown, the write modes light the selected pattern's key within its
            // group.
            if (s.ptn >= 0 && s.ptn < vxgeo::numStepKeys)
                lamps[s.ptn] = lampFull;
            return lamps;
        }
        // Keys past the last step stay dark.
        const int length = std::clamp(s.lastStep, 1, static_cast<int>(vxgeo::numStepKeys));
        for (int k = 0; k < length; ++k)
        {
            const bool set = Pattern::has(s.instRow, k);
            if (s.playing && k == s.shownStep)
                lamps[k] = set ? 0.0f : lampFull;
            else if (set)
                lamps[k] = Pattern::has(s.instStrong, k) ? lampFull : lampHalf;
        }
        return lamps;
    }
    // The track modes light the key of the pattern being shown.
    const int shown = s.shownPattern();
    if (shown >= 0)
        lamps[shown % patternsPerGroup] = lampFull;
    return lamps;
}

bool showsSteps(const PanelSnapshot& s) noexcept
{
    // Steps show in the write modes only while playing or once a step is armed.
    return inWriteMode(s.mode) && (s.playing || s.stepArmed);
}

bool inChain(const PanelSnapshot& s, int k) noexcept
{
    const int p = s.bank * patternsPerBank + s.group * patternsPerGroup + k;
    // A chainEnd below chainStart counts as a chain of chainStart alone; with start 5 and end 2,
    // only pattern 5 is in the chain.
    return p >= s.chainStart && p <= std::max(s.chainStart, s.chainEnd);
}

Lamp functionLamp(const PanelSnapshot& s, int key)
{
    // An armed key blinks whatever its own rule says.
    if (key == s.armed)
        return Lamp::blinking;
    switch (key)
    {
    case keys::track1:
    case keys::track1 + 1:
    case keys::track1 + 2:
    case keys::track4:
        // The current track's key is lit only in the track modes and blinks in track write.
        return lamp(s.track == key - keys::track1 && isTrackMode(s.mode), s.mode == Mode::trkWrite);
    case keys::patternGroup1:
    case keys::patternGroup1 + 1:
    case keys::patternGroup3:
    {
        // In PTN PLAY the second bank lights EXT INST instead.
        const bool shown = s.group == key - keys::patternGroup1 && !(s.mode == Mode::ptnPlay && s.bank == 1);
        const bool steady = s.mode == Mode::ptnPlay || s.mode == Mode::trkWrite;
        // Group keys blink outside pattern play and track write.
        return lamp(shown, !steady);
    }
    case keys::extInst:
        return lamp(s.mode == Mode::ptnPlay && s.bank == 1 && s.group == 0, false);
    case keys::tempo:
        return lamp(s.tempoDisplay, false);
    case keys::availableMeas:
        // The lamp follows the message text, so it goes dark once the message clears.
        return lamp(s.message.starts_with("AVAILABLE"), false);
    case keys::cycleGuide:
        // The key shows the guide in tap write and the cycle setting otherwise.
        return lamp(s.mode == Mode::tapWrite ? s.guide : s.cycle, false);
    case keys::tapeSync:
        return lamp(s.sync != Sequencer::syncInternal, false);
    default:
        return Lamp::dark;
    }
}

bool functionLampLit(const PanelSnapshot& s, int key)
{
    const Lamp l = functionLamp(s, key);
    // A blinking lamp counts as lit only in the on phase.
    return l == Lamp::lit || (l == Lamp::blinking && blinkOn(s.blink));
}

int scaleLamp(const PanelSnapshot& s) noexcept
{
    return std::clamp(s.scale, 0, vxgeo::numScales - 1);
}

std::array<std::string, 3> screenLines(const PanelSnapshot& s)
{
    // The mode name is padded to a fixed column, followed by the bank and then the track or
    // pattern.
    std::string mode = padRight(modeName(s.mode), modeColumn) + (s.bank == 0 ? "BANK I  " : "BANK II ");
    if (isTrackMode(s.mode))
        mode += "TRK " + std::to_string(s.track + 1);
    else
        mode += "PTN " + ptnName(s.selectedPattern());
    if (inWriteMode(s.mode))
        mode += std::string(" ") + instShorts[std::clamp(s.inst, 0, numRows - 1)];

    // INIT replaces the preset name, and the unsaved-changes star is left off for it.
    std::string preset = "P" + slotNumber(s.slot) + " " + (s.initActive ? std::string("INIT") : s.presetName);
    if (s.dirty && !s.initActive)
        preset += "*";

    std::string status;
    // A prompt takes the line before a message, and a message before the default status.
    if (!s.pendingPrompt.empty())
        status = s.pendingPrompt;
    else if (!s.message.empty())
        status = s.message;
    else
    {
        const bool slotExists = s.slot >= 0 && s.slot < numPresetSlots;
        // A slot out of range shows no genre, a saved slot shows USER, and any other slot shows
        // its factory genre.
        const std::string genre = !slotExists ? "" : s.slotSaved ? "USER" : s.factoryGenre;
        status = padRight(genre, genreColumn) +
                 padRight("SHUF " + std::to_string(std::clamp(s.shuffle, 0, maxShuffle) + 1), shuffleColumn) + "\t" +
                 (s.extTempo > 0.0f ? "DAW " + tempoText(s) : tempoText(s) + " BPM");
    }
    return { mode, preset, status };
}

std::string ledText(const PanelSnapshot& s)
{
    std::string text;
    // A knob readout wins over everything else; a value of 0.5 gives "50", padded to " 50".
    if (s.readoutShowing)
    {
        const bool known = s.readoutKnob >= 0 && s.readoutKnob < vxgeo::numKnobs;
        const float value = known ? s.knobValues[s.readoutKnob] : 0.0f;
        text = padLeft(std::to_string(rounded(knobPercent * value)), ledWidth, ' ');
    }
    else if (s.mode == Mode::trkWrite)
        text = std::to_string(s.cursor + 1);
    else if (s.tempoDisplay || s.mode != Mode::trkPlay)
        text = tempoText(s);
    else if (s.trackLength < 1)
        text = "0";
    else
        text = std::to_string(s.playing ? s.shownMeasure + 1 : 1);
    // Only the last three characters fit, so "1234" shows as "234".
    return text.size() > ledWidth ? text.substr(text.size() - ledWidth) : text;
}

std::string miniText(float semitones, bool wide)
{
    const long n = rounded(semitones);
    // Zero and positive values get a plus sign; -0.4 rounds to 0 and reads "+0 ST".
    std::string text = n < 0 ? "" : "+";
    text += std::to_string(n);
    text += " ST";
    if (wide)
        text += " TUNE";
    return text;
}

std::string miniText(const PanelSnapshot& s, int display)
{
    // A display wide enough for the knob's name gets it.
    constexpr float wideDisplay = 100.0f;
    // Displays at least 100 units wide add the knob's name, TUNE.
    return miniText(s.tunes[display], vxgeo::minis[display].w >= wideDisplay);
}

bool syncKeycapLit(const PanelSnapshot& s) noexcept
{
    // The keycap is lit only for DAW sync, not for MIDI clock.
    return s.sync == Sequencer::syncDaw;
}
} // namespace vx::view
