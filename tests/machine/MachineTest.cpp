#include "Machine.h"
#include "AllocationCounter.h"
#include "FactoryLoad.h"
#include "MidiBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int latency = 61; // the limiter's window at 48 kHz, minus one

// A machine playing factory slot 1 on its own clock, every output on the main bus.
struct PlayingMachine
{
    PlayingMachine()
    {
        setup.knobs = vx::factoryKnobs(0);
        machine.prepare(rate, setup.knobs[vx::sp::volume]);
        vx::writeFactoryPatterns(machine.sequencer, 0);
        machine.sequencer.startRequest = true;
    }

    // One block into two fresh channels; returns the main left channel.
    const std::vector<float>& block(const std::vector<std::vector<std::uint8_t>>& midiIn = {})
    {
        left.assign(blockSize, 0.0f);
        right.assign(blockSize, 0.0f);
        setup.numSamples = blockSize;
        machine.beginBlock(setup);
        for (const auto& m : midiIn)
            machine.receiveMidi(m.data(), static_cast<int>(m.size()), 0);
        vx::Buses buses {};
        buses[0] = { left.data(), right.data() };
        machine.renderBlock(buses);
        return left;
    }

    vx::BlockSetup setup;
    vx::Machine machine;
    std::vector<float> left, right;
};

double stepSamples(double bpm)
{
    return rate * 60.0 / bpm / 4.0;
}
} // namespace

TEST(Machine, AFactoryPresetPlaysItsStepsAtTheirSamples)
{
    PlayingMachine m;
    m.machine.midiSettings.out = true;
    const double step = stepSamples(vx::factoryPresets[0].bpm);

    std::vector<int> noteOnAt;
    std::vector<float> audio;
    for (int b = 0; b < 200; ++b)
    {
        const auto out = m.block();
        audio.insert(audio.end(), out.begin(), out.end());
        for (const auto& msg : m.machine.midiOut())
            if ((msg.status & vx::midibyte::kindMask) == vx::midibyte::noteOn)
                noteOnAt.push_back(b * blockSize + msg.offset);
    }
    ASSERT_FALSE(noteOnAt.empty());
    for (const int at : noteOnAt) // on a sixteenth, to the sample
        EXPECT_NEAR(at, std::round(at / step) * step, 1.0) << at;
    EXPECT_EQ(noteOnAt.front(), 0);
    // Nothing sounds before the first hit has come through the limiter's delay.
    for (int i = 0; i < latency; ++i)
        EXPECT_EQ(audio[static_cast<std::size_t>(i)], 0.0f) << i;
    EXPECT_GT(std::fabs(audio[latency + 40]), 1e-4f);
}

TEST(Machine, ABlockWithoutAMainBusRendersNothingAndStillKeepsTime)
{
    PlayingMachine m;
    m.machine.midiSettings.out = true;
    m.setup.numSamples = blockSize;
    m.machine.beginBlock(m.setup);
    m.machine.renderBlock(vx::Buses {});
    EXPECT_FALSE(m.machine.midiOut().empty()) << "the sequencer ran and sent its first note";
}

TEST(Machine, RenderingAllocatesNothing)
{
    PlayingMachine m;
    m.machine.midiSettings.out = true;
    for (std::size_t s = 0; s < vx::numSounds; s += 2)
        m.setup.ownOutput[s] = true;
    std::vector<std::vector<std::uint8_t>> midi;
    for (int i = 0; i < vx::numInstruments; ++i)
        midi.push_back({ vx::midibyte::noteOn, static_cast<std::uint8_t>(vx::MidiSettings::defaultNotes[i]), 100 });
    midi.push_back({ vx::midibyte::controller, 21, 64 });
    midi.push_back({ vx::midibyte::programChange, 3 });
    m.block(midi); // the first block may still prepare what the voices use

    const std::vector<std::vector<std::uint8_t>> none;
    CountAllocations allocations;
    for (int b = 0; b < 2000; ++b)
        m.block(b % 3 == 0 ? midi : none);
    EXPECT_EQ(allocations.count(), 0);
}

TEST(Machine, ProgramChangesWaitingWhenTheyAreDroppedNeverComeOut)
{
    // A state restored while MIDI program changes wait for the message thread drops them; what comes later stays.
    PlayingMachine m;
    m.block({ { vx::midibyte::programChange, 3 }, { vx::midibyte::controller, 21, 64 } });
    m.machine.dropWaitingPrograms();
    m.block({ { vx::midibyte::programChange, 7 } });

    std::vector<std::pair<vx::Ctl::Kind, int>> received;
    m.machine.drainControl([&](const vx::Ctl& ctl) { received.emplace_back(ctl.kind, ctl.a); });
    const std::vector<std::pair<vx::Ctl::Kind, int>> expected { { vx::Ctl::Kind::Cc, 21 },
                                                                { vx::Ctl::Kind::Program, 7 } };
    EXPECT_EQ(received, expected);
}
