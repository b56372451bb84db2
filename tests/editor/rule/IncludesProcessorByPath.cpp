// Compiled as an editor file is, this must not compile either: found by its path, the processor still needs the
// instrument's parts, which the editor cannot see.
#include "../../../source/core/PluginProcessor.h"

int probeProcessorByPath()
{
    return VexmorAudioProcessor::numPrograms;
}
