#pragma once

#include "Instruments.h"

#include <array>
#include <atomic>

namespace vx
{
// The machine's MIDI configuration. Every field is atomic on its own: the message thread writes them, the audio
// thread reads them every block and writes only learnInst. Writers go through the clamping setters so the audio
// thread never sees a value outside its range.
struct MidiSettings
{
    static constexpr int omni = 0; // rx value that receives on every channel
    static constexpr int minChannel = 1;
    static constexpr int maxChannel = 16;
    static constexpr int maxNote = 127;
    static constexpr int minAccVel = 1;
    static constexpr int maxAccVel = 127;
    static constexpr int numExportChoices = 8;
    static constexpr int noLearn = -1;

    static constexpr std::array<int, numInstruments> defaultNotes { 36, 38, 41, 45, 48, 37, 39, 42, 46, 49, 51 };

    std::atomic<int> rx { omni };
    std::atomic<int> tx { 10 };
    std::array<std::atomic<int>, numInstruments> notes;
    std::atomic<int> accVel { 100 };
    std::atomic<bool> cc { true };
    std::atomic<bool> pc { true };
    std::atomic<bool> out { false };
    std::atomic<int> drag2 { 0 };
    std::atomic<bool> carry { false };
    std::atomic<bool> recallOut { false };
    std::atomic<int> learnInst { noLearn };

    MidiSettings() noexcept;
    MidiSettings(const MidiSettings&) = delete;
    MidiSettings& operator=(const MidiSettings&) = delete;

    // "RESET NOTES": copies defaultNotes into notes one entry at a time; nothing else changes.
    void resetNotes() noexcept;

    void setRx(int channel) noexcept;
    void setTx(int channel) noexcept;
    // An instrument outside 0..10 is clamped too, so a learned note always lands on some instrument.
    void setNote(int instrument, int note) noexcept;
    void setAccVel(int velocity) noexcept;
    void setDrag2(int choice) noexcept;
    void setLearnInst(int instrument) noexcept;
};
} // namespace vx
