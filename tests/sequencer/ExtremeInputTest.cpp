// Whatever the host, the panel and stored data hand it, the sequencer keeps every hit inside its block, plays only
// instruments, and finishes every block.
#include "Recorder.h"

#include <cmath>
#include <limits>
#include <random>

namespace vx::test
{
namespace
{
TEST(ExtremeInput, RandomTransportMemoryAndRequestsStayInBounds)
{
    // A fixed seed gives every run the same inputs, so a failure repeats.
    std::mt19937 rng(20240611);
    // pick returns a random element of whichever value array it is given.
    const auto pick = [&](auto const& values) { return values[rng() % std::size(values)]; };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The arrays mix ordinary values with zero, negative, NaN, infinite and extreme ones.
    const double rates[] = { 44100.0, 48000.0, 96000.0, 0.0, -48000.0, nan, inf, 1.0, 1.0e12 };
    const double tempos[] = { 120.0, 37.0, 290.0, 0.0, -50.0, nan, inf, 1.0e9 };
    const double bpms[] = { 120.0, 174.0, 0.0, -1.0, nan, inf, 1.0e-300, 1.0e300, 1.0e5 };
    const double ppqs[] = { 0.0, 3.999999999, -2.0, 1.0e7, 1.0e300, -1.0e300, nan, inf };
    const int sizes[] = { 0, 1, 37, 512, 4096, -10, 1 << 16 };
    const int words[] = { 0, 1, 16, 3, -7, 99, std::numeric_limits<int>::max(), std::numeric_limits<int>::min() };

    Recorder r;
    Sequencer& seq = *r.seq;
    for (int i = 0; i < numPatterns; ++i)
    {
        Pattern& p = seq.patterns[static_cast<std::size_t>(i)];
        for (int row = 0; row < numRows; ++row)
        {
            // Random 32-bit words also set bits past the 16 steps.
            p.rows[static_cast<std::size_t>(row)].store(static_cast<std::uint32_t>(rng()));
            p.strong[static_cast<std::size_t>(row)].store(static_cast<std::uint32_t>(rng()));
        }
        p.flamSteps.store(static_cast<std::uint32_t>(rng()));
    }

    double ppq = 0.0;
    for (int block = 0; block < 20000; ++block)
    {
        Pattern& p = seq.patterns[rng() % numPatterns];
        // Each block makes one of twelve changes. It may write a word into a pattern or sequencer
        // field, flip track mode, raise a transport request, or tap an instrument from -1 to 11.
        switch (rng() % 12)
        {
        case 0:
            p.lastStep.store(pick(words));
            break;
        case 1:
            p.scale.store(pick(words));
            break;
        case 2:
            p.shuffle.store(pick(words));
            break;
        case 3:
            p.flam.store(pick(words));
            break;
        case 4:
            seq.chainStart.store(pick(words));
            break;
        case 5:
            seq.chainEnd.store(pick(words));
            break;
        case 6:
            seq.currentTrack.store(pick(words));
            break;
        case 7:
            seq.tracks[rng() % numTracks].length.store(pick(words));
            break;
        case 8:
            seq.sync.store(pick(words));
            break;
        case 9:
            seq.trackMode.store(!seq.trackMode.load());
            break;
        case 10:
            (rng() % 2 ? seq.startRequest : rng() % 2 ? seq.stopRequest : seq.continueRequest).store(true);
            break;
        default:
            seq.pushTap(static_cast<int>(rng() % 13) - 1, rng() % 2 == 0);
            break;
        }
        // Cycle is on in three blocks of four, and guide and tap write are each on in about half.
        // Up to 39 realtime bytes from 0xF8 to 0xFC arrive at offsets from -100 to 4899.
        seq.cycle.store(rng() % 4 != 0);
        seq.guide.store(rng() % 2 == 0);
        seq.tapWrite.store(rng() % 2 == 0);
        for (int t = static_cast<int>(rng() % 40); t > 0; --t)
            seq.midiRealtime(static_cast<std::uint8_t>(0xF8 + rng() % 5), static_cast<int>(rng() % 5000) - 100);
        seq.updateTempoSync(rng() % 2 == 0, pick(bpms));

        // About one block in eight uses an odd sample rate and one in ten an odd size. About one
        // in twenty gets an odd host tempo, and one in eight a stopped host.
        r.sampleRate = rng() % 8 == 0 ? pick(rates) : 48000.0;
        if (rng() % 50 == 0)
            ppq = pick(ppqs);
        const int n = rng() % 10 == 0 ? pick(sizes) : 512;
        const double bpm = rng() % 20 == 0 ? pick(bpms) : 120.0;
        r.block(n, rng() % 10 == 0 ? pick(tempos) : 140.0, { rng() % 8 != 0, ppq, bpm });
        // The position advances at 120 BPM and 48 kHz whatever was reported, with negative sizes
        // counted as zero. Once it is NaN or infinite, it stays so until a later pick replaces it.
        if (std::isfinite(ppq))
            ppq += std::max(n, 0) * 120.0 / 60.0 / 48000.0;
        // prepare is now and then called with an odd rate between blocks.
        if (rng() % 500 == 0)
            seq.prepare(pick(rates));
        r.hits.clear(); // the recorder has checked each hit's offset
    }
    // Only the pattern index is checked at the end, because the recorder checks each hit's bounds
    // as the blocks run.
    EXPECT_GE(seq.currentPattern.load(), 0);
    EXPECT_LE(seq.currentPattern.load(), lastPattern);
}

TEST(ExtremeInput, EveryHitIsAnInstrumentAtAKnownLevel)
{
    Recorder r;
    Sequencer& seq = *r.seq;
    for (int row = 0; row < numRows; ++row)
    {
        // Every bit is on, strong is on every other bit, and flams are everywhere. With a last
        // step of 1000 and a knob tempo of a million BPM, the sequencer runs far outside its usual
        // ranges.
        seq.patterns[0].rows[static_cast<std::size_t>(row)].store(0xffffffffu);
        seq.patterns[0].strong[static_cast<std::size_t>(row)].store(0xaaaaaaaau);
    }
    seq.patterns[0].flamSteps.store(0xffffffffu);
    seq.patterns[0].lastStep.store(1000);
    seq.guide.store(true);
    seq.tapWrite.store(true);
    r.startInternal();
    r.run(480000, 333, 1.0e6);
    ASSERT_FALSE(r.hits.empty());
    for (const auto& h : r.hits)
    {
        ASSERT_GE(h.instrument, 0);
        ASSERT_LT(h.instrument, numInstruments);
        // The levels are compared exactly as float products, so each must be computed the same
        // way. 0.55 x 0.72 is the flam grace level that the grid test also looks for.
        const bool known = h.level == 0.72f || h.level == 1.0f || h.level == 0.55f * 0.72f || h.level == 0.55f ||
                           h.level == 0.9f || h.level == 0.5f;
        ASSERT_TRUE(known) << h.level;
    }
}
} // namespace
} // namespace vx::test
