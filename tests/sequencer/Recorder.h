#pragma once

#include "Sequencer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace vx::test
{
// One hit the sequencer handed to its trigger, with its absolute sample time.
struct Hit
{
    std::int64_t time = 0;
    int instrument = 0;
    float level = 0.0f;
    bool accent = false;
};

// What the host's play-head says for one block.
struct Host
{
    bool playing = false;
    double ppq = 0.0;
    double bpm = 120.0;
};

// Drives a sequencer block by block and keeps every hit it triggers; checks that no offset leaves its block.
class Recorder
{
public:
    Recorder() : seq(std::make_unique<Sequencer>()) {}

    void block(int n, double tempo = 120.0, Host host = {})
    {
        seq->process(n, sampleRate, host.playing, host.ppq, host.bpm, tempo,
                     [this, n](int offset, int instrument, float level, bool accent)
                     {
                         EXPECT_GE(offset, 0);
                         EXPECT_LT(offset, n);
                         hits.push_back(Hit { clock + offset, instrument, level, accent });
                     });
        clock += n;
    }

    // Internal clock for a number of samples in blocks of one size (the last one shorter).
    void run(std::int64_t samples, int blockSize, double tempo = 120.0)
    {
        while (samples > 0)
        {
            const int n = static_cast<int>(std::min<std::int64_t>(blockSize, samples));
            block(n, tempo);
            samples -= n;
        }
    }

    void startInternal() { seq->startRequest.store(true); }

    std::vector<Hit> hitsOf(int instrument) const
    {
        std::vector<Hit> out;
        for (const auto& h : hits)
            if (h.instrument == instrument)
                out.push_back(h);
        return out;
    }

    std::vector<std::int64_t> timesOf(int instrument) const
    {
        std::vector<std::int64_t> out;
        for (const auto& h : hits)
            if (h.instrument == instrument)
                out.push_back(h.time);
        return out;
    }

    std::unique_ptr<Sequencer> seq;
    std::vector<Hit> hits;
    std::int64_t clock = 0;
    double sampleRate = 48000.0;
};
} // namespace vx::test
