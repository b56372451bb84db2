// The audio thread's calls allocate nothing, whatever they play.
#include "Sequencer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace
{
// Counting is set only around the loop, so building the sequencer and the test framework's own
// work are not counted.
std::atomic<bool> counting { false };
std::atomic<int> allocations { 0 };
} // namespace

void* operator new(std::size_t size)
{
    if (counting.load())
        ++allocations;
    // malloc(0) may return null, which would throw here. Asking for one byte keeps a zero-size new
    // succeeding.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

// The sized form is replaced too, so every delete pairs with the malloc above.
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace vx
{
namespace
{
TEST(AudioThread, PlayingRecordingAndClockHandlingAllocateNothing)
{
    auto seq = std::make_unique<Sequencer>();
    Pattern& p = seq->patterns[0];
    for (int row = 0; row < numRows; ++row)
        p.rows[static_cast<std::size_t>(row)].store(0xffff);
    p.flamSteps.store(0xffff);
    p.shuffle.store(6);
    seq->guide.store(true);
    seq->tapWrite.store(true);
    seq->startRequest.store(true);
    int hits = 0;
    const auto trigger = [&hits](int, int, float, bool) { ++hits; };

    counting.store(true);
    for (int block = 0; block < 3000; ++block)
    {
        // block / 1000 steps sync through 0, 1 and 2. The position passed is the quarter notes
        // elapsed at 128 BPM and 48 kHz, and a start byte every 500 blocks restarts the count.
        seq->sync.store(block / 1000);
        seq->updateTempoSync(true, 128.0);
        seq->midiRealtime(0xF8, 10);
        seq->midiRealtime(block % 500 == 0 ? 0xFA : 0xF8, 300);
        seq->pushTap(block % numInstruments, block % 3 == 0);
        seq->process(512, 48000.0, true, block * 512 * 128.0 / 60.0 / 48000.0, 128.0, 150.0, trigger);
    }
    counting.store(false);
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(hits, 3000);
}
} // namespace
} // namespace vx
