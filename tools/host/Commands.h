#pragma once

#include "Arguments.h"

// Each command reports on standard output and ends with its result: ok, or the one line that says why it failed.
juce::Result runInfo(const juce::String& bundle, Arguments& args);
juce::Result runRender(const juce::String& bundle, Arguments& args);
juce::Result runStress(const juce::String& bundle, Arguments& args);
