#pragma once

#include "HardwareControl.h"
#include "Keys.h"
#include "PanelHost.h"
#include "Sequencer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vx::test
{
// The processor's side of the panel: preset slots that only remember what was asked of them.
class FakeHost : public PanelHost
{
public:
    int currentSlot() const override { return slot; }
    void loadSlot(int i) override
    {
        loads.push_back(i);
        slot = i;
        dirty = false;
    }
    bool saveToSlot(int i) override
    {
        saves.push_back(i);
        if (saveWorks)
        {
            slot = i;
            dirty = false;
        }
        return saveWorks;
    }
    void markDirty() override { dirty = true; }
    bool toggleMidiOut() override
    {
        midiOut = !midiOut;
        return midiOut;
    }

    int slot = 0;
    bool dirty = false;
    bool midiOut = false;
    bool saveWorks = true;
    std::vector<int> loads;
    std::vector<int> saves;
};

// What a click carries besides the key: the computer's Shift key, Ctrl or Alt.
enum Mods
{
    plain = 0,
    held = 1, // Shift held
    ctrl = 2, // Ctrl or Alt held
};

// One row of a scenario: a click, and what the screen shows right after it (empty: the key showed nothing).
struct Press
{
    int key;
    std::string screen;
    int mods = plain;
};

// A sound the sequencer played: previews and taps at the start of a block, steps where they fall.
struct Heard
{
    int instrument;
    float level;
};

// A panel on an empty machine, driven as a musician would: clicks, and audio blocks in between when the
// sequencer should move. 120 BPM at 48 kHz: a 1/16 step is 6000 samples.
class Panel : public ::testing::Test
{
protected:
    static constexpr int stepSamples = 6000;
    static constexpr int blockSize = 1000;

    void press(int key, int mods = plain) { control.press(key, (mods & held) != 0, (mods & ctrl) != 0); }

    // Plays the rows in order. Before each click the screen's message is taken away, as if it had run out, so each
    // row shows what its own key put there; a question stays up until ENTER answers it.
    void play(std::initializer_list<Press> presses)
    {
        for (const Press& p : presses)
        {
            control.show("", 0);
            press(p.key, p.mods);
            EXPECT_EQ(control.screenMessage(), p.screen) << "key " << p.key << " mods " << p.mods;
        }
    }

    void block()
    {
        sequencer->process(blockSize, 48000.0, false, 0.0, 120.0, 120.0,
                           [this](int, int instrument, float level, bool) {
                               heard.push_back({ instrument, level });
                           });
        clock += blockSize;
    }

    // Audio up to the given sample, counted from the first block.
    void runTo(int sample)
    {
        while (clock < sample)
            block();
    }

    // START, and the block that takes the request in and plays the first step; what it played is forgotten.
    void startPlaying()
    {
        press(keys::start);
        clock = 0;
        block();
        heard.clear();
    }

    Pattern& pattern(int index) { return sequencer->patterns[static_cast<std::size_t>(index)]; }
    std::uint32_t rowOf(int index, int row) { return pattern(index).rows[static_cast<std::size_t>(row)].load(); }
    std::uint32_t strongOf(int index, int row) { return pattern(index).strong[static_cast<std::size_t>(row)].load(); }
    Track& track(int slot) { return sequencer->tracks[static_cast<std::size_t>(slot)]; }
    std::vector<int> measuresOf(int slot)
    {
        std::vector<int> out;
        for (int m = 0; m < track(slot).size(); ++m)
            out.push_back(track(slot).patternAt(m));
        return out;
    }
    void fillTrack(int slot, int length, int pattern = 0)
    {
        for (int m = 0; m < length; ++m)
            track(slot).measures[static_cast<std::size_t>(m)].store(static_cast<std::uint8_t>(pattern));
        track(slot).length.store(length);
    }

    static constexpr std::uint32_t bits(std::initializer_list<int> steps)
    {
        std::uint32_t mask = 0;
        for (int s : steps)
            mask |= 1u << (s - 1);
        return mask;
    }

    std::unique_ptr<Sequencer> sequencer = std::make_unique<Sequencer>();
    FakeHost host;
    HardwareControl control { *sequencer, &host };
    std::vector<Heard> heard;
    int clock = 0;
};
} // namespace vx::test
