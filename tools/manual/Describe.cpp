/*
 * Turns two Seen snapshots into one sentence in the manual's words. describe gathers phrases from
 * the panel state, the pattern memory, the track memory and the host-side records, in that order,
 * then adds the prompt and the screen message, and joins them with semicolons. Patterns and tracks
 * are compared value by value. The lists of loads, saves and opened dialogs report only the
 * entries appended after the first snapshot.
 */
#include "Bench.h"
#include "PatternIndex.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace vx::manual
{
namespace
{
constexpr const char* scaleNames[] = { "1/16", "1/16 TRIPLET", "1/32", "1/8 TRIPLET" };
constexpr std::string_view syncPrefix = "SYNC: "; // the clock source's name follows it
constexpr std::size_t shortTrack = 8;             // longer tracks are described by their length alone

// Patterns of the second bank carry " of BANK II" after the name ptnName gives them.
std::string patternName(int index)
{
    return ptnName(index) + (index >= patternsPerBank ? " of BANK II" : "");
}

// slot is a flat index across both banks: its remainder gives the track number, shown one-based,
// and slots past the first bank gain " of BANK II".
std::string trackName(int slot)
{
    return "track " + std::to_string(slot % tracksPerBank + 1) + (slot >= tracksPerBank ? " of BANK II" : "");
}

// Slots are zero-based but shown one-based with three digits, so slot 9 reads "010".
std::string slotName(int slot)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03d", slot + 1);
    return text;
}

std::string rowName(int row)
{
    return row == accentRow ? "accent" : instNames[row];
}

// Gives the flat pattern index of the panel's selection, which is the same numbering the patterns
// array uses.
int selected(const Seen& s)
{
    return s.bank * patternsPerBank + s.group * patternsPerGroup + s.ptn;
}

// A cleared pattern equals the default words except that it ends on the last step and keeps the
// default flam. So it has no steps, no strong marks, no flam steps, and a scale and shuffle of 0.
bool isCleared(const Seen::PatternWords& w)
{
    return w == Seen::PatternWords { .lastStep = Pattern::maxSteps, .flam = Pattern::defaultFlam };
}

// The accent row has no strong form, so its steps read only "on" or "off".
const char* stepState(const Seen::PatternWords& w, int row, int step)
{
    if (!Pattern::has(w.rows[static_cast<std::size_t>(row)], step))
        return "off";
    if (row == accentRow)
        return "on";
    return Pattern::has(w.strong[static_cast<std::size_t>(row)], step) ? "strong" : "normal";
}

// Rows whose steps and strong marks are both unchanged are skipped. A row left empty gets one
// "clears" phrase instead of one phrase per step.
void describeRows(const Seen::PatternWords& was, const Seen::PatternWords& now, const std::string& name,
                  std::vector<std::string>& out)
{
    for (int r = 0; r < numRows; ++r)
    {
        const auto row = static_cast<std::size_t>(r);
        if (was.rows[row] == now.rows[row] && was.strong[row] == now.strong[row])
            continue;
        if (now.rows[row] == 0)
        {
            out.push_back("clears the " + rowName(r) + " row of " + name);
            continue;
        }
        // Each step state is converted to std::string so the comparison is by text. Comparing the
        // two char pointers directly would only test whether they are the same literal.
        for (int s = 0; s < Pattern::maxSteps; ++s)
            if (std::string(stepState(was, r, s)) != stepState(now, r, s))
                out.push_back(rowName(r) + " step " + std::to_string(s + 1) + " of " + name + ": " +
                              stepState(now, r, s));
    }
    // Flam marks belong to steps, not rows, so they are compared once per step after all the rows.
    for (int s = 0; s < Pattern::maxSteps; ++s)
        if (Pattern::has(was.flamSteps, s) != Pattern::has(now.flamSteps, s))
            out.push_back("step " + std::to_string(s + 1) + " of " + name +
                          (Pattern::has(now.flamSteps, s) ? " flams" : " no longer flams"));
}

void describePatterns(const Seen& before, const Seen& after, std::vector<std::string>& out)
{
    for (int i = 0; i < numPatterns; ++i)
    {
        const auto& was = before.patterns[static_cast<std::size_t>(i)];
        const auto& now = after.patterns[static_cast<std::size_t>(i)];
        if (was == now)
            continue;
        const std::string name = patternName(i);
        const int source = selected(before);
        // Clearing is checked first, so a pattern emptied by a copy from an empty pattern reads as
        // cleared.
        if (isCleared(now))
        {
            out.push_back("clears pattern " + name);
            continue;
        }
        // Counts as a copy when a pattern other than the one selected before now holds exactly the
        // words the selected pattern held before.
        if (i != source && now == before.patterns[static_cast<std::size_t>(source)])
        {
            out.push_back("copies " + patternName(source) + " onto " + name);
            continue;
        }
        describeRows(was, now, name, out);
        if (was.lastStep != now.lastStep)
            out.push_back(name + " ends on step " + std::to_string(now.lastStep));
        // The clamp keeps the index within the four scale names, whatever value the pattern holds.
        if (was.scale != now.scale)
            out.push_back(name + " in " + scaleNames[std::clamp(now.scale, 0, 3)] + " steps");
        // Shuffle and flam are stored zero-based and shown one-based.
        if (was.shuffle != now.shuffle)
            out.push_back("shuffle " + std::to_string(now.shuffle + 1) + " for " + name);
        if (was.flam != now.flam)
            out.push_back("flam " + std::to_string(now.flam + 1) + " for " + name);
    }
}

void describeTracks(const Seen& before, const Seen& after, std::vector<std::string>& out)
{
    for (int t = 0; t < numTracks; ++t)
    {
        const auto& now = after.tracks[static_cast<std::size_t>(t)];
        if (now == before.tracks[static_cast<std::size_t>(t)])
            continue;
        if (now.empty())
        {
            out.push_back("empties " + trackName(t));
            continue;
        }
        std::string text = trackName(t) + " holds ";
        // Tracks longer than shortTrack measures are given by their length alone, so the phrase
        // stays short.
        if (now.size() > shortTrack)
            text += std::to_string(now.size()) + " measures";
        else
            for (std::size_t m = 0; m < now.size(); ++m)
            {
                if (m > 0)
                    text += ' ';
                text += ptnName(now[m]);
            }
        out.push_back(text);
    }
}

void describePanel(const Seen& before, const Seen& after, std::vector<std::string>& out)
{
    if (after.mode != before.mode)
        out.push_back(std::string("switches to ") + modeName(after.mode));
    // The requests are reported whenever they are set, not compared with before, because run takes
    // them from what the last keys did.
    if (after.startRequest)
        out.push_back("starts from the top");
    if (after.stopRequest)
        out.push_back("stops");
    if (after.continueRequest)
        out.push_back("plays on from where it stopped");
    if (after.bank != before.bank)
        out.push_back(after.bank == 0 ? "selects BANK I" : "selects BANK II");

    const bool chainChanged = after.chainStart != before.chainStart || after.chainEnd != before.chainEnd;
    // A chain that changed to a single pattern (end not after start) is reported as that pattern
    // playing. Only when the chain is unchanged does a change in selection read as a pick.
    if (chainChanged && after.chainEnd > after.chainStart)
        out.push_back("chains " + ptnName(after.chainStart) + " to " + ptnName(after.chainEnd));
    else if (chainChanged)
        out.push_back("plays " + patternName(after.chainStart) + " (from the next bar when running)");
    else if (selected(after) != selected(before))
        out.push_back("picks pattern " + patternName(selected(after)));

    // trackName takes a flat slot, so the track and its bank are combined here.
    if (after.track != before.track || after.trackBank != before.trackBank)
        out.push_back("selects " + trackName(after.track + tracksPerBank * after.trackBank));
    if (after.inst != before.inst)
        out.push_back("selects the " + rowName(after.inst) + " row");
    if (after.stepArmed && !before.stepArmed)
        out.push_back("the step keys now edit steps");
    // Returning from SHIFT to nothing armed is not reported; "stops waiting" is reported only when
    // some other key had been armed.
    if (after.armed != before.armed)
    {
        if (after.armed == keys::shift)
            out.push_back("SHIFT waits for the next key");
        else if (after.armed != HardwareControl::none)
            out.push_back("waits for a second key");
        else if (before.armed != keys::shift)
            out.push_back("stops waiting");
    }
    if (after.copyArmed && !before.copyArmed)
        out.push_back("waits for the pattern key to copy to");
    if (after.numberEntry != before.numberEntry && !after.numberEntry.empty())
        out.push_back("types measure number " + after.numberEntry);
    if (after.cursor != before.cursor && isTrackMode(after.mode))
        out.push_back("moves the cursor to measure " + std::to_string(after.cursor + 1));
    if (after.tempoDisplay != before.tempoDisplay)
        out.push_back(after.tempoDisplay ? "the LED shows the tempo" : "the LED shows the measure in track modes");
    // syncName's text begins with syncPrefix, which is cut off so that only the source's name
    // remains.
    if (after.sync != before.sync)
        out.push_back("clock source " + std::string(Sequencer::syncName(after.sync)).substr(syncPrefix.size()));
    if (after.cycle != before.cycle)
        out.push_back(after.cycle ? "CYCLE PLAY on" : "CYCLE PLAY off");
    if (after.guide != before.guide)
        out.push_back(after.guide ? "GUIDE on" : "GUIDE off");
}

void describeOutside(const Seen& before, const Seen& after, std::vector<std::string>& out)
{
    // Only the entries appended since the first snapshot are reported, in the order they happened.
    for (std::size_t i = before.loads.size(); i < after.loads.size(); ++i)
        out.push_back("loads preset " + slotName(after.loads[i]));
    for (std::size_t i = before.saves.size(); i < after.saves.size(); ++i)
        out.push_back("saves into preset " + slotName(after.saves[i]));
    for (std::size_t i = before.opened.size(); i < after.opened.size(); ++i)
        out.push_back("opens " + after.opened[i]);
    if (after.midiOut != before.midiOut)
        out.push_back(after.midiOut ? "MIDI out on" : "MIDI out off");
    // Sounds are taken from the second snapshot alone, since only run's final block fills them.
    for (const auto& sound : after.sounds)
        out.push_back(std::string("sounds the ") + instNames[sound.instrument] + (sound.strong ? " (strong)" : ""));
}
} // namespace

std::string describe(const Seen& before, const Seen& after)
{
    std::vector<std::string> parts;
    describePanel(before, after, parts);
    describePatterns(before, after, parts);
    describeTracks(before, after, parts);
    describeOutside(before, after, parts);
    if (!after.prompt.empty() && after.prompt != before.prompt)
        parts.push_back("asks \"" + after.prompt + "\"");
    // The message is reported whenever it is present, because run blanks it before the last key.
    if (!after.message.empty())
        parts.push_back("screen: \"" + after.message + "\"");
    if (parts.empty())
        return "nothing";

    std::string text;
    for (const auto& part : parts)
    {
        if (!text.empty())
            text += "; ";
        text += part;
    }
    // Capitalises the sentence's first letter. parts is not empty here, so text has at least one
    // character.
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}
} // namespace vx::manual
