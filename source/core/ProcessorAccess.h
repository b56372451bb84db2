#pragma once

#include "PluginProcessor.h"

// Behind a processor: the instrument it adapts, whole, and the host's notification that ends each tick. For the
// programs that drive the instrument without a host or a panel, the command-line exporter and the tests; the
// plug-in's own code reaches the instrument as the host does, through the processor, or as the panel does, through
// its surface.
struct ProcessorAccess
{
    static vx::Instance& instrument(VexmorAudioProcessor& p) noexcept { return p.instrument; }
    static const vx::Instance& instrument(const VexmorAudioProcessor& p) noexcept { return p.instrument; }
    static void notifyHostOfOwnChanges(VexmorAudioProcessor& p) { p.notifyHostOfOwnChanges(); }
};

inline vx::Instance& instanceOf(VexmorAudioProcessor& p) noexcept
{
    return ProcessorAccess::instrument(p);
}

inline const vx::Instance& instanceOf(const VexmorAudioProcessor& p) noexcept
{
    return ProcessorAccess::instrument(p);
}
