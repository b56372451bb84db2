/*
 * Serialises the whole pattern memory to a little-endian byte string and reads it back. Writer
 * only appends bytes. Reader walks a raw buffer and yields 0, or a fallback, past its end, so
 * readPatternBlob fills every pattern and track even from a short buffer. A pattern record holds
 * each row's step and strong masks, the flam steps, then four single-byte settings. The tracks
 * follow, each as a 16-bit length and that many measure bytes. Reading clamps every value, so any
 * buffer that starts with the magic word yields a usable memory.
 */
#include "PatternBlob.h"

#include <algorithm>

namespace vx
{
namespace
{
class Writer
{
public:
    void u8(int v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    // Low byte first; only the low 16 bits of v are kept.
    void u16(int v)
    {
        u8(v & 0xff);
        u8((v >> 8) & 0xff);
    }
    void u32(std::uint32_t v)
    {
        // Least significant byte first, matching Reader::u32.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>((v >> shift) & 0xffu));
    }

    std::vector<std::uint8_t> bytes;
};

// Reads past the end give 0 (or the given fallback for single bytes), so a short blob completes itself.
class Reader
{
public:
    Reader(const std::uint8_t* b, std::size_t n) noexcept : bytes(b), size(n) {}

    std::uint32_t u32() noexcept
    {
        // A partial word is not assembled. The position jumps to the end, so every later read also
        // gives its empty value.
        if (!has(4))
        {
            at = size;
            return 0;
        }
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v |= static_cast<std::uint32_t>(bytes[at++]) << (8 * k);
        return v;
    }

    int s16() noexcept
    {
        if (!has(2))
        {
            at = size;
            return 0;
        }
        // The bytes are joined low byte first and cast through int16_t, so 0xffff reads as -1,
        // which readTrack then clamps to 0.
        const auto v = static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
        at += 2;
        return static_cast<std::int16_t>(v);
    }

    int s8(int fallback) noexcept { return has(1) ? static_cast<std::int8_t>(bytes[at++]) : fallback; }
    int u8() noexcept { return has(1) ? bytes[at++] : 0; }

private:
    // at never passes size, so size - at cannot wrap.
    bool has(std::size_t n) const noexcept { return size - at >= n; }

    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t at = 0;
};

void writePattern(Writer& out, const Pattern& p)
{
    for (int k = 0; k < numRows; ++k)
    {
        out.u32(p.rows[static_cast<std::size_t>(k)].load());
        out.u32(p.strong[static_cast<std::size_t>(k)].load());
    }
    out.u32(p.flamSteps.load());
    out.u8(p.length());
    out.u8(p.scaleIndex());
    out.u8(p.shuffleAmount());
    out.u8(p.flamIndex());
}

void readPattern(Reader& in, Pattern& p) noexcept
{
    for (int k = 0; k < numRows; ++k)
    {
        p.rows[static_cast<std::size_t>(k)].store(in.u32());
        p.strong[static_cast<std::size_t>(k)].store(in.u32());
    }
    p.flamSteps.store(in.u32());
    // s8 reads signed, so a byte of 0x80 or more comes in negative and clamps to the bottom; for
    // example, 0xff gives a length of 1.
    p.lastStep.store(std::clamp(in.s8(1), 1, Pattern::maxSteps));
    p.scale.store(std::clamp(in.s8(0), 0, 3));
    p.shuffle.store(std::clamp(in.s8(0), 0, 6));
    p.flam.store(std::clamp(in.s8(0), 0, 7));
}

void readTrack(Reader& in, Track& t) noexcept
{
    // Every measure is cleared first, so slots past the new length keep no stale pattern numbers.
    for (auto& m : t.measures)
        m.store(0);
    const int length = std::clamp(in.s16(), 0, Track::maxMeasures);
    for (int m = 0; m < length; ++m)
        t.measures[static_cast<std::size_t>(m)].store(static_cast<std::uint8_t>(std::min(in.u8(), lastPattern)));
    t.length.store(length);
}
} // namespace

std::vector<std::uint8_t> writePatternBlob(const PatternMemory& memory)
{
    Writer out;
    // maxBytes is the largest blob size while each track stays within maxMeasures, so appending
    // then does not reallocate.
    out.bytes.reserve(blob::maxBytes);
    out.u32(blob::magic);
    for (const auto& p : memory.patterns)
        writePattern(out, p);
    for (const auto& t : memory.tracks)
    {
        // The write takes the track's own size; readTrack caps what it reads at
        // Track::maxMeasures.
        const int length = t.size();
        out.u16(length);
        for (int m = 0; m < length; ++m)
            out.u8(t.measures[static_cast<std::size_t>(m)].load());
    }
    return std::move(out.bytes);
}

bool readPatternBlob(PatternMemory& memory, const std::uint8_t* bytes, std::size_t size) noexcept
{
    Reader in(bytes, size);
    if (in.u32() != blob::magic)
        return false;
    for (auto& p : memory.patterns)
        readPattern(in, p);
    for (auto& t : memory.tracks)
        readTrack(in, t);
    return true;
}
} // namespace vx
