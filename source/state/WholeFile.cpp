/*
 * Writes a buffer to a temporary file beside the target and swaps it in only after the write, the
 * flush and a size check all succeed.
 */
#include "WholeFile.h"

namespace vx
{
bool writeWholeFile(const juce::File& target, const void* data, std::size_t size)
{
    const juce::TemporaryFile temp(target);
    {
        // Scoped so the stream is closed before the size is read and the file is moved.
        juce::FileOutputStream out(temp.getFile());
        if (!out.openedOk() || !out.write(data, size))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.getFile().getSize() == static_cast<juce::int64>(size) && temp.overwriteTargetFileWithTemporary();
}
} // namespace vx
