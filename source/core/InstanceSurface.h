#pragma once

#include "Instance.h"
#include "PanelSurface.h"
#include "TickListeners.h"

#include <array>

namespace vx
{
// The panel's surface over an instance of the instrument: each read copies plain values out of its parts, and each
// command is one operation of theirs. Message thread.
class InstanceSurface final : public PanelSurface
{
public:
    InstanceSurface(Instance& instance, bool standaloneApp);

    // The timer's last step: the panels that follow it.
    void afterTick() { tickListeners.afterTick(); }

    view::PanelSnapshot snapshot() const override;
    SlotEntry slot(int slot) const override;
    ParamInfo paramInfo(int param) const override;
    float paramValue(int param) const override;
    std::string paramText(int param) const override;
    MidiPageSettings midiPage() const override;
    int editorScale() const override;
    bool standaloneApp() const override { return standalone; }

    void press(int key, bool shift, bool alt) override;
    void discardQuestion() override;
    void show(std::string message) override;
    void ask(std::string prompt, std::function<void()> action) override;
    void loadSlot(int slot) override;
    bool saveSlot(int slot, const std::string& name) override;
    bool renameSlot(int slot, const std::string& name) override;
    void factoryResetSlot(int slot) override;
    void factoryResetAll() override;
    void initMachine() override;
    void toggleSync() override;
    void beginGesture(int param) override;
    void setParam(int param, float value) override;
    void endGesture(int param) override;
    void setMidiSetting(MidiSetting setting, int value) override;
    void setNote(int instrument, int note) override;
    void resetNotes() override;
    std::string writeMidiForDrag(int choice) override;
    bool writeMidiFile(const std::string& path, int choice) override;
    void setEditorScale(int percent) override;
    void addTickListener(TickListener& listener) override;
    void removeTickListener(TickListener& listener) override;
    void setDialogs(Dialogs dialogs) override;

private:
    // The parameter of a number, null outside param::count.
    juce::RangedAudioParameter* parameter(int param) const noexcept;

    Instance& instance;
    bool standalone;
    std::array<juce::RangedAudioParameter*, param::count> params {};
    // The plain values of the tune knobs and the tempo, as the small displays and the LED show them.
    std::array<const std::atomic<float>*, sp::count> plainValues {};
    TickListeners tickListeners;
};
} // namespace vx
