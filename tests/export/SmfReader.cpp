/*
 * Parses a Standard MIDI File held in memory into a File of events with absolute ticks, and yields
 * nothing if any part is malformed. read checks the MThd header, then reads each declared MTrk
 * chunk length and hands readTrack a Cursor bounded to that chunk. It then moves the outer cursor
 * past the chunk. Cursor only moves an index over the shared bytes, so every read must be checked
 * with has first. readFile loads a whole file and passes it to read.
 */
#include "SmfReader.h"

#include <fstream>
#include <iterator>

namespace smf
{
namespace
{
constexpr std::uint8_t metaStatus = 0xFF;
constexpr std::uint8_t sysexStatus = 0xF0;
constexpr std::uint8_t sysexContinuation = 0xF7;
constexpr int endOfTrack = 0x2F;
constexpr int headerLength = 6;

// A read position over the shared bytes. end bounds the reads, so a track cursor stops at its own
// chunk's end.
struct Cursor
{
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    std::size_t end = 0;

    bool has(std::size_t n) const { return at + n <= end; }
    std::uint8_t byte() { return bytes[at++]; }
    // Reads a big-endian n-byte integer. byte has no bounds check, so the caller must check has(n)
    // first.
    std::uint32_t big(int n)
    {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v = (v << 8) | byte();
        return v;
    }
    // Reads a variable-length quantity of up to four bytes, 7 bits each, where a set high bit
    // means more bytes follow. 0x81 0x00 gives 1, then (1 << 7) | 0 = 128. Running out of bytes,
    // or needing a fifth byte, gives nothing.
    std::optional<std::uint32_t> variable()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
        {
            if (!has(1))
                return std::nullopt;
            const std::uint8_t b = byte();
            v = (v << 7) | (b & 0x7Fu);
            if ((b & 0x80u) == 0)
                return v;
        }
        return std::nullopt;
    }
    // Stops at the first mismatch, which leaves the cursor past the bytes already compared.
    bool tag(const char* name)
    {
        if (!has(4))
            return false;
        for (int i = 0; i < 4; ++i)
            if (byte() != static_cast<std::uint8_t>(name[i]))
                return false;
        return true;
    }
};

// Program change (0xC0) and channel pressure (0xD0) carry one data byte; every other channel
// message carries two.
int dataBytes(std::uint8_t status)
{
    const int kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Adds the deltas into absolute ticks. A byte with its high bit clear reuses the last channel
// status, and one that comes before any status fails. Meta and sysex events leave that status
// unchanged. The track must end with an end-of-track meta event exactly at the chunk's end;
// running out of bytes without one fails.
std::optional<std::vector<Event>> readTrack(Cursor& c)
{
    std::vector<Event> events;
    long tick = 0;
    std::uint8_t running = 0;
    while (c.has(1))
    {
        const auto delta = c.variable();
        if (!delta || !c.has(1))
            return std::nullopt;
        tick += static_cast<long>(*delta);
        Event e;
        e.tick = tick;
        std::uint8_t first = c.byte();
        if (first == metaStatus)
        {
            if (!c.has(1))
                return std::nullopt;
            e.status = metaStatus;
            e.metaType = c.byte();
        }
        else if (first == sysexStatus || first == sysexContinuation)
        {
            e.status = first;
        }
        else
        {
            if ((first & 0x80u) != 0)
            {
                running = first;
                if (!c.has(1))
                    return std::nullopt;
                first = c.byte();
            }
            if (running == 0)
                return std::nullopt;
            e.status = running;
            e.data.push_back(first);
            if (dataBytes(running) == 2)
            {
                if (!c.has(1))
                    return std::nullopt;
                e.data.push_back(c.byte());
            }
            events.push_back(e);
            continue;
        }
        // Meta and sysex events both carry a length and then that many bytes, which are copied
        // into data.
        const auto length = c.variable();
        if (!length || !c.has(*length))
            return std::nullopt;
        for (std::uint32_t i = 0; i < *length; ++i)
            e.data.push_back(c.byte());
        events.push_back(e);
        if (e.metaType == endOfTrack)
            return c.at == c.end ? std::optional(events) : std::nullopt; // nothing may follow the end of a track
    }
    return std::nullopt;
}
} // namespace

std::optional<File> read(const std::vector<std::uint8_t>& bytes)
{
    Cursor c { bytes, 0, bytes.size() };
    // The header chunk length must be exactly 6: format, track count and division, at 16 bits
    // each.
    if (!c.tag("MThd") || !c.has(4) || c.big(4) != headerLength || !c.has(headerLength))
        return std::nullopt;
    File f;
    f.format = static_cast<int>(c.big(2));
    const auto tracks = c.big(2);
    f.division = static_cast<int>(c.big(2));
    for (std::uint32_t t = 0; t < tracks; ++t)
    {
        if (!c.tag("MTrk") || !c.has(4))
            return std::nullopt;
        const std::uint32_t length = c.big(4);
        if (!c.has(length))
            return std::nullopt;
        // Bounding this cursor to the chunk keeps a track from reading into the next chunk or
        // stopping short of its declared length.
        Cursor track { bytes, c.at, c.at + length };
        auto events = readTrack(track);
        if (!events)
            return std::nullopt;
        f.tracks.push_back(std::move(*events));
        c.at += length;
    }
    // Any bytes after the last declared track make the file invalid.
    if (c.at != bytes.size())
        return std::nullopt;
    return f;
}

std::optional<File> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return read(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
}
} // namespace smf
