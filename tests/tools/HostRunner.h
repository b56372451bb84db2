#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Runs the headless host as a separate process, the way a user would from a shell.
struct HostResult
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

HostResult runHost(const std::string& arguments);
// Any program of the build, the same way; program is its path.
HostResult runProgram(const std::string& program, const std::string& arguments);

// The largest resident set, in bytes, that any host process of this test program has reached so far.
std::size_t peakChildMemory();

std::string bundlePath();

// A path in double quotes, as one word of a shell command.
std::string quoted(const std::filesystem::path& p);

// A fresh directory under the system's temporary folder, removed at destruction.
struct TempDir
{
    TempDir();
    ~TempDir();
    std::filesystem::path path;
};

// The sample frames of a 32-bit float WAV file, interleaved; empty when the file is not one.
struct Wav
{
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;
    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

Wav readWav(const std::filesystem::path& file);

void writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

// A one-track Standard MIDI File at 960 ticks per quarter and the default 120 BPM: a tick is 1/1920 s.
struct MidiNote
{
    int tick;
    int note;
    int velocity;
};
std::vector<std::uint8_t> midiFileOf(const std::vector<MidiNote>& notes);

// The ticks and notes of the note-ons (velocity above 0) in the first track of a Standard MIDI File.
std::vector<MidiNote> noteOnsOf(const std::filesystem::path& file);

std::string slurp(const std::filesystem::path& file);

// A program's output, line by line.
std::vector<std::string> linesOf(const std::string& text);
