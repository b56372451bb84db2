#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace vx
{
// Writes the bytes to a temporary file next to the target that replaces the target only once it is complete, so a
// failed write leaves no file, or the old one, behind. The file's size is checked as well: on a full disk the system
// may write part of a block without reporting an error, and the framework's own writer would then put a cut-off
// file in place. The folder must exist.
bool writeWholeFile(const juce::File& target, const void* data, std::size_t size);
} // namespace vx
