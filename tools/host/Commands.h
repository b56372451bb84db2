#pragma once

#include "Arguments.h"

// Each command returns the process's exit code; errors go to standard error as one line.
int runInfo(const juce::String& bundle, Arguments& args);
int runRender(const juce::String& bundle, Arguments& args);

int fail(const juce::String& message);
