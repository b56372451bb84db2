/*
 * Packs every hand-over field into one 64-bit atomic: the tempo float's bits, the small panel,
 * selection and sync integers, and four waiting flags in the top bits. post merges its parts and
 * raises their flags in one compare-and-swap. take clears the flags and returns what was waiting,
 * while peek and newest only read. publish writes the live values only while nothing waits, so a
 * host's post is never overwritten before the message thread takes it.
 */
#include "PanelHandOver.h"

#include <algorithm>
#include <bit>

namespace vx
{
namespace
{
// Bit layout of the word: each field's offset and width; the waiting parts sit in the top bits.
struct BitField
{
    int offset;
    int width;

    // Example: offset 32 and width 3 give 0b111 << 32; put clears those bits and writes the
    // value's low three bits there.
    std::uint64_t mask() const noexcept { return ((std::uint64_t { 1 } << width) - 1) << offset; }
    std::uint64_t put(std::uint64_t word, std::uint64_t value) const noexcept
    {
        return (word & ~mask()) | ((value << offset) & mask());
    }
    std::uint64_t get(std::uint64_t word) const noexcept { return (word & mask()) >> offset; }
};

constexpr BitField intTempoBits { 0, 32 };
constexpr BitField modeBits { 32, 3 };
constexpr BitField trackBits { 35, 2 };
constexpr BitField instBits { 37, 4 };
constexpr BitField tempoDisplayBits { 41, 1 };
constexpr BitField bankBits { 42, 1 };
constexpr BitField groupBits { 43, 2 };
constexpr BitField ptnBits { 45, 4 };
constexpr BitField lastSyncBits { 49, 2 };
constexpr BitField waitingBits { 60, 4 };

std::uint64_t fieldValue(int value, const BitField& bits) noexcept
{
    // Clamps a value to what the field can hold: inst 20 in a 4-bit field becomes 15, and a
    // negative mode becomes 0.
    return static_cast<std::uint64_t>(std::clamp(value, 0, static_cast<int>((1u << bits.width) - 1)));
}

std::uint64_t merge(std::uint64_t word, const PanelHandOver::Fields& f, unsigned parts) noexcept
{
    if ((parts & PanelHandOver::panel) != 0)
    {
        word = modeBits.put(word, fieldValue(f.mode, modeBits));
        word = trackBits.put(word, fieldValue(f.track, trackBits));
        word = instBits.put(word, fieldValue(f.inst, instBits));
        word = tempoDisplayBits.put(word, f.tempoDisplay ? 1u : 0u);
    }
    if ((parts & PanelHandOver::selection) != 0)
    {
        word = bankBits.put(word, fieldValue(f.bank, bankBits));
        word = groupBits.put(word, fieldValue(f.group, groupBits));
        word = ptnBits.put(word, fieldValue(f.ptn, ptnBits));
    }
    // The float's bits are stored unchanged, so unpack returns exactly the tempo that was posted.
    if ((parts & PanelHandOver::tempo) != 0)
        word = intTempoBits.put(word, std::bit_cast<std::uint32_t>(f.intTempo));
    if ((parts & PanelHandOver::sync) != 0)
        word = lastSyncBits.put(word, fieldValue(f.lastSync, lastSyncBits));
    return word;
}

PanelHandOver::Fields unpack(std::uint64_t word) noexcept
{
    PanelHandOver::Fields f;
    f.mode = static_cast<int>(modeBits.get(word));
    f.track = static_cast<int>(trackBits.get(word));
    f.inst = static_cast<int>(instBits.get(word));
    f.tempoDisplay = tempoDisplayBits.get(word) != 0;
    f.bank = static_cast<int>(bankBits.get(word));
    f.group = static_cast<int>(groupBits.get(word));
    f.ptn = static_cast<int>(ptnBits.get(word));
    f.intTempo = std::bit_cast<float>(static_cast<std::uint32_t>(intTempoBits.get(word)));
    f.lastSync = static_cast<int>(lastSyncBits.get(word));
    return f;
}
} // namespace

// Starts with the default Fields in every part and no waiting flags, since merge leaves the top
// bits at zero.
PanelHandOver::PanelHandOver() noexcept : word(merge(0, Fields {}, allParts)) {}

void PanelHandOver::post(const Fields& fields, unsigned parts) noexcept
{
    parts &= allParts;
    auto current = word.load();
    std::uint64_t next = 0;
    // Waiting flags accumulate, so parts still waiting from earlier posts stay raised next to the
    // new ones; a failed exchange reloads current and rebuilds the word.
    do
        next = waitingBits.put(merge(current, fields, parts), waitingBits.get(current) | parts);
    while (!word.compare_exchange_weak(current, next));
}

unsigned PanelHandOver::take(Fields& fields) noexcept
{
    auto current = word.load();
    do
    {
        // When nothing waits, take returns 0 without writing and leaves fields untouched.
        if (waitingBits.get(current) == 0)
            return 0;
    } while (!word.compare_exchange_weak(current, waitingBits.put(current, 0)));
    // Fields are unpacked from the word exactly as it was exchanged, so they match the flags
    // returned.
    fields = unpack(current);
    return static_cast<unsigned>(waitingBits.get(current));
}

unsigned PanelHandOver::peek(Fields& fields) const noexcept
{
    const auto current = word.load();
    fields = unpack(current);
    return static_cast<unsigned>(waitingBits.get(current));
}

void PanelHandOver::publish(const Fields& live) noexcept
{
    auto current = word.load();
    do
    {
        if (waitingBits.get(current) != 0)
            return;
    } while (!word.compare_exchange_weak(current, merge(current, live, allParts)));
}

PanelHandOver::Fields PanelHandOver::newest() const noexcept
{
    return unpack(word.load());
}
} // namespace vx
