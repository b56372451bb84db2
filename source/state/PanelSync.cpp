#include "PluginProcessor.h"

namespace
{
bool onMessageThread()
{
    return juce::MessageManager::existsAndIsCurrentThread();
}
} // namespace

vx::PanelHandOver::Fields VexmorAudioProcessor::panelFields() const
{
    vx::PanelHandOver::Fields newest;
    const unsigned waiting = panelHandOver.peek(newest);
    if (!onMessageThread())
        return newest;

    // The live fields, except where a host thread's values still wait to be taken.
    vx::PanelHandOver::Fields f = newest;
    if ((waiting & vx::PanelHandOver::panel) == 0)
    {
        f.mode = static_cast<int>(control.mode);
        f.track = control.track;
        f.inst = control.inst;
        f.tempoDisplay = control.tempoDisplay;
    }
    if ((waiting & vx::PanelHandOver::selection) == 0)
    {
        f.bank = control.bank;
        f.group = control.group;
        f.ptn = control.ptn;
    }
    if ((waiting & vx::PanelHandOver::tempo) == 0)
        f.intTempo = intTempo;
    if ((waiting & vx::PanelHandOver::sync) == 0)
        f.lastSync = sequencer.lastSync;
    return f;
}

void VexmorAudioProcessor::setPanel(const vx::PanelHandOver::Fields& f, unsigned parts)
{
    if (!onMessageThread())
    {
        panelHandOver.post(f, parts);
        return;
    }
    // Values a host thread posted earlier come in first, so these, being newer, stay.
    takePanelHandOver();
    applyPanel(f, parts);
}

void VexmorAudioProcessor::selectPanelPattern(int index)
{
    index = juce::jlimit(0, vx::lastPattern, index);
    vx::PanelHandOver::Fields f;
    f.bank = index / vx::patternsPerBank;
    f.group = (index % vx::patternsPerBank) / vx::patternsPerGroup;
    f.ptn = index % vx::patternsPerGroup;
    setPanel(f, vx::PanelHandOver::selection);
}

void VexmorAudioProcessor::applyPanel(const vx::PanelHandOver::Fields& f, unsigned parts)
{
    if ((parts & vx::PanelHandOver::panel) != 0)
    {
        control.mode = static_cast<vx::Mode>(juce::jlimit(0, vx::numModes - 1, f.mode));
        control.track = f.track;
        control.inst = f.inst;
        control.tempoDisplay = f.tempoDisplay;
    }
    if ((parts & vx::PanelHandOver::selection) != 0)
    {
        control.bank = f.bank;
        control.group = f.group;
        control.ptn = f.ptn;
    }
    if ((parts & vx::PanelHandOver::tempo) != 0)
        intTempo = f.intTempo;
    if ((parts & vx::PanelHandOver::sync) != 0)
        sequencer.lastSync = f.lastSync;
}

void VexmorAudioProcessor::takePanelHandOver()
{
    vx::PanelHandOver::Fields f;
    if (const unsigned parts = panelHandOver.take(f); parts != 0)
        applyPanel(f, parts);
}

void VexmorAudioProcessor::publishPanel()
{
    panelHandOver.publish(panelFields());
}
