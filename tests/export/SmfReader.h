#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A Standard MIDI File reader of the tests' own, written from the file format alone, so that what the plug-in
// writes through the framework is checked by code that shares nothing with the writer.
namespace smf
{
struct Event
{
    long tick = 0;
    std::uint8_t status = 0;        // 0xFF for meta events
    int metaType = -1;              // meta events only
    std::vector<std::uint8_t> data; // data bytes, or a meta event's contents
};

struct File
{
    int format = 0;
    int division = 0;
    std::vector<std::vector<Event>> tracks;
};

// Nothing when the bytes are not a well-formed file: chunks, lengths, running status and the end of every track.
std::optional<File> read(const std::vector<std::uint8_t>& bytes);
std::optional<File> readFile(const std::string& path);
} // namespace smf
