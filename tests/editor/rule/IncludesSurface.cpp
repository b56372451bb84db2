// Compiled as an editor file is: the surface and the framework are there.
#include "PanelSurface.h"

#include <juce_audio_processors/juce_audio_processors.h>

juce::String probeSurface(vx::PanelSurface& surface)
{
    return juce::String(surface.snapshot().presetName);
}
