#pragma once

#include "ProcessorAccess.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

// Everything a saved session brings back, read from the live processor and written out one value a line, so that a
// comparison shows exactly which value differs.
std::string machineSnapshot(const VexmorAudioProcessor& p);
// The machine part alone: parameters, pattern and track memory, chain, cycle, sync, tempo and MIDI settings.
std::string machineContent(const VexmorAudioProcessor& p);

// The 96 patterns and 8 tracks alone.
std::string patternMemory(const VexmorAudioProcessor& p);
// What factory content sets: the sound parameters but the volume, the pattern memory and the chain.
std::string factoryPart(const VexmorAudioProcessor& p);
// factoryPart of a processor that loaded factory row i.
std::string factoryPartOf(int i);

// Two snapshots line by line; on a difference, the first lines that differ.
testing::AssertionResult sameLines(const std::string& actual, const std::string& expected);

// Gives every field of the machine a value different from a new processor's: every parameter, every field of every
// pattern, tracks of several lengths, the chain, cycle, sync, the remembered tempo, the MIDI settings and the panel's
// saved fields and selection.
void fillEveryField(VexmorAudioProcessor& p, std::mt19937& random);

// A parameter's value in its own range.
float plainValue(const VexmorAudioProcessor& p, const char* id);
void setPlainValue(VexmorAudioProcessor& p, const char* id, float value);

juce::MemoryBlock stateOf(VexmorAudioProcessor& p);
void restore(VexmorAudioProcessor& p, const juce::MemoryBlock& state);
// A state block around the given XML text, as the framework's copyXmlToBinary frames it.
juce::MemoryBlock blockOf(const juce::String& xmlText);
