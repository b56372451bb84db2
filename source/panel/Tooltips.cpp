/*
 * Produces the hover text for whatever a hit test found on the panel. Knobs and mini displays get
 * a parameter tip built from the caller's name and value. Function keys get a fixed text from
 * keyTexts. Step keys get their number plus their SHIFT meaning from shiftTexts. An empty string
 * means no tooltip, and is returned for a parameter that was not found, for a key index outside
 * both ranges and for HitKind::none.
 */
#include "Tooltips.h"

#include "Geometry.h"

#include <array>

namespace vxgeo
{
namespace
{
// Parameter names are cut to this many characters before the value is added.
constexpr std::size_t maxNameLength = 64;

// One text per function key, indexed by the key's index from 0.
constexpr std::array<const char*, numFunctionKeys> keyTexts {
    "START",
    "STOP / CONTINUE",
    "TRACK 1 (SHIFT: TRACK WRITE)",
    "TRACK 2 (SHIFT: TRACK WRITE)",
    "TRACK 3 (SHIFT: TRACK WRITE)",
    "TRACK 4 (SHIFT: TRACK WRITE)",
    "PATTERN GROUP 1 (SHIFT: PATTERN WRITE)",
    "PATTERN GROUP 2 (SHIFT: PATTERN WRITE)",
    "PATTERN GROUP 3 (SHIFT: PATTERN WRITE)",
    "EXT INST: sequencer notes to MIDI out",
    "TEMPO: tempo / measure display (SHIFT: STEP write)",
    "BACK (SHIFT: TAP write)",
    "FWD (SHIFT: BANK I / II)",
    "AVAILABLE MEAS (SHIFT: BANK)",
    "CYCLE / GUIDE (SHIFT: LAST MEAS)",
    "TAPE SYNC: clock source internal / DAW / MIDI clock (SHIFT: TEMPO MODE)",
    "ENTER (INSTRUMENT SELECT + ENTER: TOTAL ACCENT)",
    "LAST STEP + key: pattern length",
    "SCALE: 1/16, 1/16 triplet, 1/32, 1/8 triplet",
    "SHUFFLE/FLAM + key 1-7 shuffle, 9-16 flam",
    "CLEAR + key",
    "INSTRUMENT SELECT + key",
    "SHIFT (or hold the computer's Shift key)",
};

// Each step key's SHIFT meaning, indexed from the first step key.
constexpr std::array<const char*, numStepKeys> shiftTexts {
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "0",
    "COPY",
    "INS",
    "DEL",
    "SAVE",
    "VERIFY (rename)",
    "LOAD (preset list)",
};

std::string parameterTip(std::string_view name, std::string_view value, const char* hint)
{
    return std::string(name.substr(0, maxNameLength)) + ": " + std::string(value) + hint;
}
} // namespace

std::string tooltip(const Hit& hit, std::string_view name, std::string_view value, bool found)
{
    switch (hit.kind)
    {
    case HitKind::knob:
        // Without a found parameter there is nothing to name, so the tip is empty, as for a point
        // over nothing.
        return found ? parameterTip(name, value, "   (drag, shift = fine, double-click = default)") : "";
    case HitKind::mini:
        return found ? parameterTip(name, value, "   (drag up / down, double-click = 0)") : "";
    case HitKind::key:
        if (hit.index >= 0 && hit.index < numFunctionKeys)
            return keyTexts[static_cast<std::size_t>(hit.index)];
        // Step keys come after the function keys: hit.index firstStepKey + 4 reads as "STEP 5"
        // with the SHIFT text "5".
        if (hit.index >= firstStepKey && hit.index < numKeys)
        {
            const int k = hit.index - firstStepKey;
            return "STEP " + std::to_string(k + 1) + "   (SHIFT: " + shiftTexts[static_cast<std::size_t>(k)] +
                   ", alt-click in STEP WRITE: flam)";
        }
        // An index between the function keys and the step keys, or past the last key, gets no tip.
        return "";
    case HitKind::prevPreset:
        return "Previous preset";
    case HitKind::nextPreset:
        return "Next preset";
    case HitKind::screen:
        return "Presets 001-400: choose, save, rename, factory reset";
    case HitKind::midiKey:
        return "MIDI: click for MIDI settings. Drag onto a track in your DAW to drop the pattern in as a MIDI clip";
    case HitKind::outputKey:
        return "OUTPUT: send each sound to MAIN or to its own output, and mute sounds";
    case HitKind::syncKey:
        // The preset arrows, the screen and the MIDI, OUTPUT and SYNC keys have one fixed text
        // each, whatever the index.
        return "SYNC: follow the DAW (its tempo, Play and Stop). Off: back to the machine's own tempo";
    case HitKind::none:
        break;
    }
    return "";
}
} // namespace vxgeo
