#include "References.h"

#include "Geometry.h"
#include "SoundParams.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace vx::manual
{
namespace
{
std::string format(const char* pattern, float value)
{
    char text[32];
    std::snprintf(text, sizeof text, pattern, static_cast<double>(value));
    return text;
}

// A value as the host shows it, in the parameter's own unit.
std::string valueText(TextKind kind, float v)
{
    switch (kind)
    {
    case TextKind::tune:
        return format(v > 0.0f ? "%+.0f st" : "%.0f st", v);
    case TextKind::unit:
        return format("%.0f %%", 100.0f * v);
    case TextKind::bassDrumDecay:
        return format("%.2f s", bassDrumDecaySeconds(v));
    case TextKind::cymbalDecay:
        return format("%.2f s", cymbalDecaySeconds(v));
    case TextKind::tempo:
        return format("%.1f BPM", v);
    }
    return "";
}

std::string rangeText(const SoundParamSpec& p)
{
    std::string text = valueText(p.text, p.min) + " to " + valueText(p.text, p.max);
    if (p.interval > 0.0f && p.text == TextKind::tempo)
        text += format(", in steps of %.1f", p.interval);
    return text;
}

std::string controllerText(int controller)
{
    return controller == SoundParamSpec::noController ? "none" : std::to_string(controller);
}

std::string onPanel(const SoundParamSpec& p)
{
    const bool knob = vxgeo::knobOf(p.id) >= 0;
    const bool display = std::find(vxgeo::miniParam.begin(), vxgeo::miniParam.end(), p.index) != vxgeo::miniParam.end();
    if (knob && display)
        return "knob, and the display under the section";
    return knob ? "knob" : "the display under the section (drag it)";
}
} // namespace

std::string parameterReference()
{
    std::ostringstream out;
    out << "<!-- Written by tools/manual (the target manual_reference_docs); do not edit by hand. -->\n\n"
           "# Reference: every parameter\n\n"
           "The DAW lists these parameters for automation, in this order; the MIDI controller moves the parameter "
           "when CC CONTROL is on in the MIDI page (controller value 0 is the lowest setting, 127 the highest). "
           "Values are shown as the DAW shows them.\n\n"
           "| Parameter | Range | Default | MIDI controller | On the panel | ID |\n|---|---|---|---|---|---|\n";
    for (const auto k : hostOrder)
    {
        const SoundParamSpec& p = soundParamTable[static_cast<std::size_t>(k)];
        out << "| " << p.name << " | " << rangeText(p) << " | " << valueText(p.text, p.defaultValue) << " | "
            << controllerText(p.controller) << " | " << onPanel(p) << " | `" << p.id << "` |\n";
    }
    for (int s = 0; s < numSounds; ++s)
        out << "| Output " << auxNames[s] << " | Main, Own output | Main | none | OUTPUTS page | `out_" << s << "` |\n";
    for (int s = 0; s < numSounds; ++s)
        out << "| Mute " << auxNames[s] << " | off, on | off | none | OUTPUTS page | `mute_" << s << "` |\n";

    out << "\n## MIDI controllers by number\n\n| Controller | Moves |\n|---|---|\n";
    std::vector<const SoundParamSpec*> byNumber;
    for (const auto& p : soundParamTable)
        if (p.controller != SoundParamSpec::noController)
            byNumber.push_back(&p);
    std::sort(byNumber.begin(), byNumber.end(),
              [](const SoundParamSpec* a, const SoundParamSpec* b) { return a->controller < b->controller; });
    for (const auto* p : byNumber)
        out << "| " << p->controller << " | " << p->name << " |\n";
    out << "| 120, 123 | silence every sound at once (all sound off, all notes off), whatever CC CONTROL says |\n";
    return out.str();
}
} // namespace vx::manual
