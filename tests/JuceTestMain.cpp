#include "core/PresetFolder.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    // No test reads or writes the user's own presets.
    const PresetFolder presets;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
