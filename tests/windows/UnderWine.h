#pragma once

#include "HostRunner.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// Windows programs under Wine, checked against this machine's build.

// A path of this machine as the Windows programs under Wine see it (Wine's drive Z: is the root folder), quoted.
std::string windowsPath(const std::filesystem::path& p);

// A Windows program and its arguments under Wine in the given Wine prefix, quiet.
HostResult runUnderWine(const std::filesystem::path& prefix, const std::string& arguments);

// Waits until every Windows program of the prefix has ended.
void waitForWine(const std::filesystem::path& prefix);

// Where a channel's level rises through half its peak, at most once in 20 ms: the hits a listener would count.
std::vector<std::size_t> hitsOf(const Wav& wav, int channel);

// A render of the Windows build matches this machine's render of the same preset: every output with the same hits
// at the same samples and every sample within the two toolchains' rounding of each other.
void expectSameRender(const Wav& windows, const Wav& linux);
