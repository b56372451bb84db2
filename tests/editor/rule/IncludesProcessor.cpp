// Compiled as an editor file is, this must not compile: the processor is not the editor's to see.
#include "PluginProcessor.h"

int probeProcessor()
{
    return VexmorAudioProcessor::numPrograms;
}
