#pragma once

#include "Geometry.h"
#include "Mode.h"

#include <array>
#include <cstdint>
#include <string>

namespace vx::view
{
// What the mouse holds down on the panel: the panel's own, drawn like the machine's state.
struct Held
{
    int key = -1; // key number 0..38, -1 none
    bool prevArrow = false, nextArrow = false;
    bool syncKeycap = false, outputKeycap = false, midiKeycap = false;

    bool operator==(const Held&) const = default;
};

// Every value of the machine that the front panel's lamps and texts depend on, copied out of the controller, the
// sequencer and the processor at the start of a paint. Plain values, so the panel's rules are tested without a
// processor.
struct PanelSnapshot
{
    // The front-panel controller.
    Mode mode = Mode::ptnPlay;
    int bank = 0;
    int group = 0;
    int ptn = 0;
    int track = 0;
    int inst = 0;
    int armed = -1; // the function key waiting for a second key, -1 none
    int cursor = 0;
    bool tempoDisplay = true;
    int trackBank = 0;
    std::string pendingPrompt;
    std::string message;
    int messageTicks = 0; // starts again when a message is shown anew
    int blink = 0;
    int flashKey = -1; // step key 0..15 picked by INSTRUMENT SELECT
    int flashTicks = 0;
    bool stepArmed = false;

    // The sequencer.
    bool playing = false;
    int currentPattern = 0;
    int shownStep = -1;
    int shownMeasure = 0;
    int chainStart = 0;
    int chainEnd = 0;
    bool cycle = true;
    bool guide = false;
    int sync = 0; // 0 internal, 1 DAW, 2 MIDI clock

    // The shown pattern (shownPattern()): the row and strong bits of instrument inst, and its settings.
    std::uint32_t instRow = 0;
    std::uint32_t instStrong = 0;
    std::uint32_t flamSteps = 0; // the steps that flam, for every flammable instrument on them
    int lastStep = 16;           // 1..16
    int scale = 0;               // 0..3
    int shuffle = 0;             // 0..6, shown as SHUFFLE 1..7
    int trackLength = 0;         // measures of the current track, track + 4 x trackBank

    // The processor, the preset bank and the parameters.
    int slot = 0; // 0..399
    bool dirty = false;
    bool initActive = false;
    float extTempo = 0.0f; // tempo of the external clock, 0 = none
    std::string presetName;
    bool slotSaved = false;                           // the slot has a file of the user's
    std::string factoryGenre;                         // the factory row's genre for the slot
    float tempo = 120.0f;                             // the tempo knob in BPM
    std::array<float, vxgeo::numMinis> tunes {};      // semitones of the tune each mini display shows
    std::array<float, vxgeo::numKnobs> knobValues {}; // normalised 0..1
    int readoutKnob = -1;                             // the knob whose value the LED shows, -1 none
    bool readoutShowing = false;                      // a knob moved recently enough for its value to be on the LED
    Held held;
    int openPage = -1;  // the page over the panel: 0 MIDI, 1 OUTPUTS, -1 none
    int focusRing = -1; // the control (vxgeo::panelControls()) the keyboard's focus ring shows on, -1 none

    int selectedPattern() const noexcept;
    // The pattern the sequencer plays while playing, else the selected one.
    int shownPattern() const noexcept;
};
} // namespace vx::view
