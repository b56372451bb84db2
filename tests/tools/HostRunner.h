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

std::string bundlePath();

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
