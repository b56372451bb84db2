#pragma once

#include "HardwareControl.h"
#include "KeySequence.h"
#include "Keys.h"
#include "PanelHost.h"
#include "Sequencer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vx::manual
{
// The five modes as the reference sets them up, and whether the sequencer runs.
struct Situation
{
    Mode mode;
    bool playing;
};

// What a musician can tell about the machine from outside: the panel's selections and screen, the pattern and
// track memory, the clock requests, what was loaded, saved, opened and heard. Two of them make a description.
struct Seen
{
    struct PatternWords
    {
        std::array<std::uint32_t, numRows> rows {};
        std::array<std::uint32_t, numRows> strong {};
        std::uint32_t flamSteps = 0;
        int lastStep = 0, scale = 0, shuffle = 0, flam = 0;
        bool operator==(const PatternWords&) const = default;
    };
    struct Sound
    {
        int instrument;
        bool strong;
    };

    Mode mode = Mode::ptnPlay;
    int bank = 0, group = 0, ptn = 0, track = 0, trackBank = 0, inst = 0, armed = 0, cursor = 0;
    bool tempoDisplay = false, stepArmed = false, copyArmed = false;
    std::string numberEntry, prompt, message;
    int chainStart = 0, chainEnd = 0, sync = 0;
    bool cycle = false, guide = false, startRequest = false, stopRequest = false, continueRequest = false;
    std::array<PatternWords, numPatterns> patterns {};
    std::array<std::vector<int>, numTracks> tracks {};
    int slot = 0;
    bool midiOut = false;
    std::vector<int> loads, saves;
    std::vector<std::string> opened;
    std::vector<Sound> sounds;
};

// A machine with a panel and a stand-in for the processor's preset slots, set up in one situation: pattern 1-05
// holds a strong Bass Drum on step 1 and a normal one on step 9 and an accent on step 1, track 1 of BANK I holds 1-01
// 1-01 1-02 1-01, preset 010 is loaded, and the mode is entered through the keys a musician presses. Playing means
// START and one audio block.
class Bench : public PanelHost
{
public:
    static constexpr int sampleRate = 48000;
    static constexpr int startSlot = 9;

    explicit Bench(Situation situation);

    void press(const Press& p);
    // Presses the keys in order and tells what the machine made of them, the first press included; the screen's
    // message is the last key's.
    Seen run(const std::vector<Press>& presses);

    int currentSlot() const override { return slot; }
    void loadSlot(int i) override;
    bool saveToSlot(int i) override;
    void markDirty() override {}
    bool toggleMidiOut() override;

    // The machine as it stands, nothing heard.
    Seen look() const;

private:
    void block(int samples, std::vector<Seen::Sound>* heard);

    std::unique_ptr<Sequencer> sequencer = std::make_unique<Sequencer>();
    HardwareControl control { *sequencer, this };
    int slot = startSlot;
    bool midiOut = false;
    std::vector<int> loads, saves;
    std::vector<std::string> opened;
};

// What changed between two looks, in the words of the manual: "switches to STEP WRITE; screen: PATTERN WRITE:
// STEP". "Nothing" when nothing did.
std::string describe(const Seen& before, const Seen& after);
} // namespace vx::manual
