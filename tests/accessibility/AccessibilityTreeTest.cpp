// The window's accessibility tree as a screen reader walks it, in-process: the framework's handlers of a window on
// a display (these tests run under Xvfb), compared with the panel's table of controls. On Linux the framework has
// no bridge to the desktop's screen readers, so this is the tree a Windows screen reader is given.
#include "../editor/MessageLoop.h"
#include "Accessibility.h"
#include "ControlValues.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "ProcessorAccess.h"
#include "Tooltips.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace
{
using juce::AccessibilityHandler;
using juce::AccessibilityRole;

// A display server without a window manager lacks some of the properties the framework sets on a window; an app
// and a host ignore the errors, so the tests do too instead of Xlib's default of ending the process. The framework
// has loaded Xlib by then.
void ignoreDisplayErrors()
{
    using Handler = int (*)(void*, void*);
    using SetHandler = Handler (*)(Handler);
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(xlib, nullptr);
    const auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetErrorHandler"));
    ASSERT_NE(set, nullptr);
    set([](void*, void*) { return 0; });
    dlclose(xlib);
}

struct AccessibilityTree : testing::Test
{
    VexmorAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
    VexmorPanel& panel = *dynamic_cast<VexmorPanel*>(editor->getChildComponent(0));

    AccessibilityTree()
    {
        juce::Desktop::getInstance();
        ignoreDisplayErrors();
        editor->addToDesktop(0);
        editor->setVisible(true);
    }
    ~AccessibilityTree() override { editor->removeFromDesktop(); }

    AccessibilityHandler& root() { return *editor->getAccessibilityHandler(); }

    // Every handler below one, depth first in the order a screen reader reads them.
    static void walk(AccessibilityHandler& h, std::vector<AccessibilityHandler*>& out)
    {
        for (auto* child : h.getChildren())
        {
            out.push_back(child);
            walk(*child, out);
        }
    }
    std::vector<AccessibilityHandler*> all()
    {
        std::vector<AccessibilityHandler*> handlers;
        walk(root(), handlers);
        return handlers;
    }
    // The leaves a screen reader reaches, by name.
    std::vector<juce::String> leafNames()
    {
        std::vector<juce::String> names;
        for (auto* h : all())
            if (h->getChildren().empty())
                names.push_back(h->getTitle());
        return names;
    }
};

AccessibilityRole roleOf(vxgeo::Role role)
{
    return role == vxgeo::Role::button   ? AccessibilityRole::button
           : role == vxgeo::Role::slider ? AccessibilityRole::slider
                                         : AccessibilityRole::staticText;
}

// Every control of the panel's table is in the tree once, in reading order, under its group, with its role, name,
// value, help and actions; nothing else is.
TEST_F(AccessibilityTree, EveryControlOfThePanelWithItsRoleNameValueAndActions)
{
    const auto& table = vxgeo::panelControls();
    std::vector<juce::String> expected;
    for (const auto& c : table.controls)
        expected.emplace_back(c.name);
    EXPECT_EQ(leafNames(), expected);

    std::map<AccessibilityHandler*, int> found;
    for (auto* h : all())
        for (int i = 0; i < static_cast<int>(table.controls.size()); ++i)
            if (&h->getComponent() == &panel.controlComponent(i))
                found[h] = i;
    ASSERT_EQ(found.size(), table.controls.size());

    for (const auto& [h, i] : found)
    {
        const auto& c = table.controls[static_cast<std::size_t>(i)];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(h->getRole(), roleOf(c.role));
        EXPECT_EQ(h->getTitle(), juce::String(c.name));
        auto* parent = h->getParent();
        ASSERT_NE(parent, nullptr);
        if (c.group >= 0)
        {
            EXPECT_EQ(parent->getRole(), AccessibilityRole::group);
            EXPECT_EQ(parent->getTitle(), juce::String(table.groups[static_cast<std::size_t>(c.group)].name));
        }
        else
        {
            EXPECT_EQ(&parent->getComponent(), &panel);
        }
        EXPECT_EQ(h->getActions().contains(juce::AccessibilityActionType::press), c.role == vxgeo::Role::button);
        EXPECT_EQ(h->getHelp(), panel.helpOf(i));
        if (c.role == vxgeo::Role::button)
        {
            EXPECT_TRUE(h->getHelp().isNotEmpty());
        }
        auto* value = h->getValueInterface();
        if (c.role == vxgeo::Role::slider)
        {
            ASSERT_NE(value, nullptr);
            EXPECT_FALSE(value->isReadOnly());
            EXPECT_TRUE(value->getRange().isValid());
        }
        if (value != nullptr)
        {
            EXPECT_EQ(value->getCurrentValueAsString(), panel.valueOf(i));
        }
        EXPECT_TRUE(h->getCurrentState().isFocusable());
        EXPECT_EQ(h->getComponent().getWantsKeyboardFocus(), c.takesFocus());
    }
}

TEST_F(AccessibilityTree, ValuesAsTheHostShowsThemAndAKnobSetByAScreenReader)
{
    const auto handlerOf = [this](const std::string& name) -> AccessibilityHandler&
    {
        const auto& controls = vxgeo::panelControls().controls;
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i].name == name)
                return *panel.controlComponent(static_cast<int>(i)).getAccessibilityHandler();
        throw std::logic_error(name);
    };
    instanceOf(processor).parameters.getParameter("bd_level")->setValueNotifyingHost(0.75f);
    auto& level = *handlerOf("BASS DRUM LEVEL").getValueInterface();
    // In the units the knob's display steps in: percent of its range here.
    EXPECT_EQ(level.getCurrentValueAsString(), "75%");
    EXPECT_NEAR(level.getCurrentValue(), 75.0, 1e-4);
    EXPECT_NEAR(level.getRange().getInterval(), 1.0, 1e-6);
    level.setValue(50.0);
    EXPECT_FLOAT_EQ(instanceOf(processor).parameters.getParameter("bd_level")->getValue(), 0.5f);
    level.setValueAsString("80%");
    EXPECT_NEAR(instanceOf(processor).parameters.getParameter("bd_level")->getValue(), 0.8f, 1e-6f);

    auto& tune = *handlerOf("SNARE DRUM TUNE").getValueInterface();
    tune.setValueAsString("+3 st");
    EXPECT_EQ(tune.getCurrentValueAsString(), "+3 st");
    EXPECT_DOUBLE_EQ(tune.getCurrentValue(), 3.0);
    EXPECT_DOUBLE_EQ(tune.getRange().getMinimumValue(), -24.0);

    auto& tempo = *handlerOf("TEMPO").getValueInterface();
    EXPECT_NEAR(tempo.getRange().getInterval(), 1.0, 1e-4);
    tempo.setValue(138.0);
    EXPECT_EQ(tempo.getCurrentValueAsString(), "138.0 BPM");

    // A screen reader's press is a click: SCALE steps the pattern's scale and says so.
    EXPECT_TRUE(handlerOf("SCALE").getActions().invoke(juce::AccessibilityActionType::press));
    EXPECT_EQ(handlerOf("SCALE").getValueInterface()->getCurrentValueAsString(), "1/16 TRIPLET");
    EXPECT_EQ(handlerOf("STATUS").getValueInterface()->getCurrentValueAsString(), "SCALE 1/16 TRIPLET");
}

// With the MIDI page open the panel under it leaves the tree but for the keycaps beside it; the page's controls
// are there instead, each once.
TEST_F(AccessibilityTree, TheMidiAndOutputsPagesInPlaceOfThePanel)
{
    for (const bool outputs : { false, true })
    {
        SCOPED_TRACE(outputs ? "OUTPUTS" : "MIDI");
        if (outputs)
            panel.openOutputsPage();
        else
            panel.openMidiPanel();
        auto& page = *panel.midiPage();
        const auto names = leafNames();
        ASSERT_GE(names.size(), 2u);
        EXPECT_EQ(names[0], "OUTPUT");
        EXPECT_EQ(names[1], "MIDI");
        const auto& controls = page.pageControls();
        ASSERT_EQ(names.size(), 2 + controls.size());
        std::set<juce::String> unique;
        for (std::size_t i = 0; i < controls.size(); ++i)
        {
            EXPECT_EQ(names[2 + i], controls[i].name);
            EXPECT_TRUE(unique.insert(controls[i].name).second) << controls[i].name << " named twice";
            auto* h = page.pageControlComponent(static_cast<int>(i)).getAccessibilityHandler();
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(h->getRole(), controls[i].steps ? AccessibilityRole::slider : AccessibilityRole::button);
            EXPECT_EQ(h->getHelp(), controls[i].tip);
            EXPECT_EQ(h->getValueInterface()->getCurrentValueAsString(), controls[i].value);
        }
        EXPECT_EQ(page.getAccessibilityHandler()->getTitle(), outputs ? "OUTPUTS PAGE" : "MIDI PAGE");
    }
    // A screen reader's press on a page's button clicks it.
    auto& page = *panel.midiPage();
    for (std::size_t i = 0; i < page.pageControls().size(); ++i)
        if (page.pageControls()[i].name == "BASS DRUM MUTE")
            page.pageControlComponent(static_cast<int>(i))
                .getAccessibilityHandler()
                ->getActions()
                .invoke(juce::AccessibilityActionType::press);
    EXPECT_GT(instanceOf(processor).parameters.getRawParameterValue("mute_0")->load(), 0.5f);

    panel.closeMidiPanel();
    EXPECT_EQ(leafNames().size(), vxgeo::panelControls().controls.size());
}

// Tab walks the controls the keyboard reaches in reading order and comes round again; Shift+Tab walks back. The
// ring shows while the keyboard moves the focus, and a click takes the focus without it.
TEST_F(AccessibilityTree, TabWalksEveryControlInReadingOrder)
{
    const auto& controls = vxgeo::panelControls().controls;
    std::vector<int> reachable;
    for (int i = 0; i < static_cast<int>(controls.size()); ++i)
        if (controls[static_cast<std::size_t>(i)].takesFocus())
            reachable.push_back(i);

    // The panel takes the keyboard first (a click, the app's window coming to the front): Tab enters it.
    auto& peer = *editor->getPeer();
    panel.grabKeyboardFocus();
    ASSERT_TRUE(panel.hasKeyboardFocus(false));
    peer.handleKeyPress(juce::KeyPress(juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
    EXPECT_EQ(panel.focusedControl(), reachable.back());
    panel.grabKeyboardFocus();
    peer.handleKeyPress(juce::KeyPress(juce::KeyPress::tabKey));
    ASSERT_EQ(panel.focusedControl(), reachable.front());
    std::vector<int> walked { panel.focusedControl() };
    for (std::size_t n = 1; n <= reachable.size(); ++n)
    {
        peer.handleKeyPress(juce::KeyPress(juce::KeyPress::tabKey));
        walked.push_back(panel.focusedControl());
    }
    std::vector<int> expected = reachable;
    expected.push_back(reachable.front());
    EXPECT_EQ(walked, expected);

    peer.handleKeyPress(juce::KeyPress(juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
    EXPECT_EQ(panel.focusedControl(), reachable.back());
    EXPECT_TRUE(editor->getAccessibilityHandler()->hasFocus(true));
}
// The preset menu and the dialogs are the framework's own: a screen reader finds their items, fields and buttons by
// name, and presses them.
TEST_F(AccessibilityTree, ThePresetMenuAndTheDialogs)
{
    const auto topLevel = [](AccessibilityRole role) -> AccessibilityHandler*
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* h = desktop.getComponent(i)->getAccessibilityHandler(); h != nullptr && h->getRole() == role)
                return h;
        return nullptr;
    };
    const auto named = [](AccessibilityHandler& within, const juce::String& title) -> AccessibilityHandler*
    {
        std::vector<AccessibilityHandler*> handlers;
        walk(within, handlers);
        for (auto* h : handlers)
            if (h->getTitle() == title)
                return h;
        return nullptr;
    };

    panel.showSaveAs();
    auto* dialog = topLevel(AccessibilityRole::dialogWindow);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTitle(), "Save preset to slot");
    for (const char* field : { "SLOT NUMBER", "NAME" })
    {
        auto* h = named(*dialog, field);
        ASSERT_NE(h, nullptr) << field;
        EXPECT_EQ(h->getRole(), AccessibilityRole::editableText);
    }
    auto* cancel = named(*dialog, "Cancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->getActions().invoke(juce::AccessibilityActionType::press));
    EXPECT_TRUE(runMessageLoopUntil([&] { return panel.openDialog() == nullptr; }, std::chrono::seconds(5)));

    panel
        .controlComponent(
            []
            {
                const auto& controls = vxgeo::panelControls().controls;
                for (std::size_t i = 0; i < controls.size(); ++i)
                    if (controls[i].kind == vxgeo::ControlKind::presetMenu)
                        return static_cast<int>(i);
                return 0;
            }())
        .getAccessibilityHandler()
        ->getActions()
        .invoke(juce::AccessibilityActionType::press);
    AccessibilityHandler* menu = nullptr;
    EXPECT_TRUE(runMessageLoopUntil([&] { return (menu = topLevel(AccessibilityRole::popupMenu)) != nullptr; },
                                    std::chrono::seconds(5)));
    ASSERT_NE(menu, nullptr);
    auto* init = named(*menu, "INIT  (start from empty patterns)");
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init->getRole(), AccessibilityRole::menuItem);
    EXPECT_TRUE(init->getActions().invoke(juce::AccessibilityActionType::press));
    EXPECT_TRUE(
        runMessageLoopUntil([&] { return instanceOf(processor).slots().initActive.load(); }, std::chrono::seconds(5)));
}
} // namespace
