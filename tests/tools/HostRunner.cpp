/*
 * Gives tests helpers that run a program through the shell and collect its exit code and output.
 * It also reads and writes test files, such as float WAVs and one-track MIDI files. runProgram
 * sends stdout and stderr to files in a temporary folder and reads them back before that folder is
 * removed. TempDir makes a uniquely named folder and deletes it with everything inside. midiFileOf
 * and noteOnsOf write and read the same variable-length delta times.
 */
#include "HostRunner.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace
{
// Copies four bytes in host byte order; a RIFF file stores them little-endian.
std::uint32_t le32(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}

std::uint16_t le16(const std::string& s, std::size_t at)
{
    std::uint16_t v = 0;
    std::memcpy(&v, s.data() + at, 2);
    return v;
}
} // namespace

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string slurp(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::vector<std::string> linesOf(const std::string& text)
{
    // getline drops each '\n'; a last line without one is still kept.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::size_t peakChildMemory()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    // Counts only children that have been waited for, which std::system does before it returns.
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024; // reported in KiB
}

std::string bundlePath()
{
    // The artefact is the shared object inside the bundle; hosts are handed the bundle folder.
    fs::path p(VEXMOR_BUNDLE_PATH);
    // Climbs from the shared object up to the nearest .vst3 folder; it returns an empty path if
    // there is none.
    while (!p.empty() && p.extension() != ".vst3")
        p = p.parent_path();
    return p.string();
}

std::string quoted(const fs::path& p)
{
    // Appended rather than concatenated: GCC 12 warns falsely about overlapping copies in the concatenation.
    std::string text = p.string();
    text.insert(text.begin(), '"');
    text.push_back('"');
    return text;
}

HostResult runHost(const std::string& arguments)
{
    return runProgram(VEXMOR_HOST_PATH, arguments);
}

HostResult runProgram(const std::string& program, const std::string& arguments)
{
    // The output files live in this folder, which is removed when the function returns, so both
    // are read first.
    TempDir streams;
    const auto errFile = streams.path / "stderr.txt";
    const auto outFile = streams.path / "stdout.txt";
    const std::string command = std::string("\"") + program + "\" " + arguments + " >\"" + outFile.string() +
                                "\" 2>\"" + errFile.string() + "\"";
    const int status = std::system(command.c_str());
    HostResult r;
    // A child killed by a signal has no exit status and is reported as -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(outFile);
    r.err = slurp(errFile);
    return r;
}

TempDir::TempDir()
{
    std::random_device seed;
    // Two random numbers joined make the folder name unlikely to clash between parallel test runs.
    path = fs::temp_directory_path() / ("vexmor-test-" + std::to_string(seed()) + std::to_string(seed()));
    fs::create_directories(path);
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Errors are ignored because a destructor must not throw.
    fs::remove_all(path, ignored);
}

Wav readWav(const fs::path& file)
{
    const std::string s = slurp(file);
    Wav wav;
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0)
        return wav;
    std::size_t at = 12;
    // Walks the RIFF chunks; each header is 8 bytes, and a chunk needs its whole header inside the
    // file.
    while (at + 8 <= s.size())
    {
        const std::string id = s.substr(at, 4);
        const std::size_t size = le32(s, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ")
        {
            // In a "fmt " chunk the channel count is at offset 2 and the sample rate at offset 4.
            wav.channels = le16(s, body + 2);
            wav.rate = static_cast<int>(le32(s, body + 4));
        }
        else if (id == "data" && body + size <= s.size())
        {
            // Samples are read only when the whole data chunk lies inside the file, and always as
            // 32-bit floats.
            wav.samples.resize(size / sizeof(float));
            std::memcpy(wav.samples.data(), s.data() + body, wav.samples.size() * sizeof(float));
        }
        // Chunks with an odd size are followed by one pad byte.
        at = body + size + (size & 1);
    }
    return wav;
}

void writeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> midiFileOf(const std::vector<MidiNote>& notes)
{
    std::vector<std::uint8_t> track;
    // Writes the value in 7-bit groups, most significant first, with the top bit set on every
    // group but the last. For example, 960 = 0x3C0 becomes 0x87 0x40.
    const auto varLength = [&](std::uint32_t v)
    {
        std::uint8_t bytes[5];
        int n = 0;
        do
        {
            bytes[n++] = static_cast<std::uint8_t>(v & 0x7F);
            v >>= 7;
        } while (v != 0);
        while (n-- > 0)
            track.push_back(static_cast<std::uint8_t>(bytes[n] | (n > 0 ? 0x80 : 0)));
    };
    int last = 0;
    for (const auto& n : notes)
    {
        // Delta times are measured from the previous note, so notes must come in tick order.
        varLength(static_cast<std::uint32_t>(n.tick - last));
        last = n.tick;
        track.insert(track.end(), { 0x90, static_cast<std::uint8_t>(n.note), static_cast<std::uint8_t>(n.velocity) });
    }
    varLength(0);
    track.insert(track.end(), { 0xFF, 0x2F, 0x00 });

    // Format 0, one track, 0x03C0 = 960 ticks per quarter note, then the start of the track chunk.
    std::vector<std::uint8_t> file { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x03, 0xC0, 'M', 'T', 'r', 'k' };
    const auto size = static_cast<std::uint32_t>(track.size());
    // The track length is written big-endian, as the file format requires.
    for (int shift = 24; shift >= 0; shift -= 8)
        file.push_back(static_cast<std::uint8_t>(size >> shift));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

std::vector<MidiNote> noteOnsOf(const fs::path& file)
{
    const std::string s = slurp(file);
    std::vector<MidiNote> notes;
    if (s.size() < 22 || s.compare(0, 4, "MThd") != 0 || s.compare(14, 4, "MTrk") != 0)
        return notes;
    // Starts after the 14-byte header and the 8-byte MTrk chunk header; the stated track length is
    // not used.
    std::size_t at = 22;
    const auto byte = [&]() -> int { return at < s.size() ? static_cast<std::uint8_t>(s[at++]) : -1; };
    const auto varLength = [&]()
    {
        int v = 0;
        for (int b = byte(); b >= 0; b = byte())
        {
            v = (v << 7) | (b & 0x7F);
            if ((b & 0x80) == 0)
                break;
        }
        return v;
    };
    int tick = 0;
    int status = 0;
    while (at < s.size())
    {
        tick += varLength();
        int first = byte();
        // Meta and SysEx events are skipped by their variable-length size; a meta event also has a
        // type byte before the size.
        if (first == 0xFF || first == 0xF0 || first == 0xF7)
        {
            if (first == 0xFF)
                byte(); // the meta event's type
            at += static_cast<std::size_t>(varLength());
            continue;
        }
        // A data byte in place of a status byte reuses the previous status, which is MIDI running
        // status.
        if (first & 0x80)
        {
            status = first;
            first = byte();
        }
        const int kind = status & 0xF0;
        // Program change and channel pressure have one data byte; the other channel messages have
        // two.
        const int second = (kind == 0xC0 || kind == 0xD0) ? 0 : byte();
        if (kind == 0x90 && second > 0)
            notes.push_back({ tick, first, second });
    }
    return notes;
}
