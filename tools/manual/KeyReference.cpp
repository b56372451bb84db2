#include "References.h"

#include "Bench.h"
#include "HitTest.h"
#include "Tooltips.h"

#include <sstream>

namespace vx::manual
{
namespace
{
using namespace keys;

constexpr Mode modes[] = { Mode::ptnPlay, Mode::stepWrite, Mode::tapWrite, Mode::trkPlay, Mode::trkWrite };

// A key sequence as the manual writes it; every row is one that parseKeys reads.
using Row = std::string_view;

std::vector<Press> pressesOf(Row row)
{
    return parseKeys(row).value();
}

// What the presses do in one situation, described from a fresh bench.
std::string outcome(Situation situation, const std::vector<Press>& presses)
{
    Bench bench(situation);
    const Seen before = bench.look();
    return describe(before, bench.run(presses));
}

// A cell: what happens while stopped, and while playing when that differs.
std::string cell(Mode mode, const std::vector<Press>& presses)
{
    const std::string stopped = outcome({ mode, false }, presses);
    const std::string playing = outcome({ mode, true }, presses);
    if (stopped == playing)
        return stopped;
    return "*Stopped:* " + stopped + "<br>*Playing:* " + playing;
}

void table(std::ostream& out, const std::vector<Row>& rows)
{
    out << "| Keys |";
    for (const Mode m : modes)
        out << ' ' << modeName(m) << " |";
    out << "\n|---|---|---|---|---|---|\n";
    for (const Row& row : rows)
    {
        out << "| `" << row << "` |";
        std::string left;
        for (const Mode m : modes)
        {
            const std::string text = cell(m, pressesOf(row));
            out << ' ' << (text == left ? std::string("(same)") : text) << " |";
            left = text;
        }
        out << '\n';
    }
}

std::vector<Row> singleKeys()
{
    return {
        "START",
        "STOP/CONT",
        "TRACK PLAY 2",
        "SHIFT+TRACK PLAY 2",
        "PATTERN PLAY 2",
        "SHIFT+PATTERN PLAY 2",
        "PATTERN PLAY 4",
        "SHIFT+PATTERN PLAY 4",
        "TEMPO",
        "SHIFT+TEMPO",
        "BACK",
        "SHIFT+BACK",
        "FWD",
        "SHIFT+FWD",
        "AVAILABLE MEAS",
        "SHIFT+AVAILABLE MEAS",
        "CYCLE GUIDE",
        "SHIFT+CYCLE GUIDE",
        "TAPE SYNC",
        "SHIFT+TAPE SYNC",
        "ENTER",
        "SCALE",
        "LAST STEP",
        "SHUFFLE/FLAM",
        "CLEAR",
        "INSTRUMENT SELECT",
        "SHIFT",
        "STEP 7",
        "Ctrl+STEP 7",
        "SHIFT+STEP 3",
        "SHIFT+COPY",
        "SHIFT+INS",
        "SHIFT+DEL",
        "SHIFT+SAVE",
        "SHIFT+VERIFY",
        "SHIFT+LOAD",
    };
}

std::vector<Row> keySequences()
{
    return {
        "INSTRUMENT SELECT, STEP 3",
        "INSTRUMENT SELECT, ENTER",
        "LAST STEP, STEP 12",
        "SHUFFLE/FLAM, STEP 3",
        "SHUFFLE/FLAM, STEP 13",
        "CLEAR, STEP 5",
        "CLEAR, STEP 5, ENTER",
        "CLEAR, PATTERN PLAY 2",
        "CLEAR, PATTERN PLAY 4",
        "CLEAR, ENTER",
        "CLEAR, TRACK PLAY 1, ENTER",
        "SHIFT+COPY, STEP 7, ENTER",
        "SHIFT+SAVE, ENTER",
        "SHIFT+SAVE, STEP 1, ENTER",
        "SHIFT+STEP 3, ENTER",
        "SHIFT+STEP 1, SHIFT+STEP 2, ENTER",
        "SHIFT, START, TRACK PLAY 2",
    };
}

// The tooltip's SHIFT legend of step key n: "STEP 14   (SHIFT: SAVE, alt-click ...)" gives SAVE.
std::string shiftLegend(int n)
{
    const std::string tip = vxgeo::tooltip({ vxgeo::HitKind::key, step(n) }, "", "", true);
    const std::string from = "(SHIFT: ";
    const auto begin = tip.find(from) + from.size();
    return tip.substr(begin, tip.find(',', begin) - begin);
}

// What one step key does after a key that waits for it, or on its own in a situation, in a few words.
std::string stepKeyCell(Situation situation, std::vector<Press> presses)
{
    Bench bench(situation);
    const Seen after = bench.run(presses);
    if (presses.front().key == instrumentSelect)
        return instNames[after.inst];
    if (!after.sounds.empty())
        return std::string(instNames[after.sounds.front().instrument]) +
               (after.sounds.front().strong ? ", strong" : ", normal");
    return after.message.empty() ? "nothing" : after.message;
}

void stepKeyTable(std::ostream& out)
{
    out << "| Step key | SHIFT + key | `INSTRUMENT SELECT`, key | Tap in TAP WRITE | Ctrl + tap | "
           "`SHUFFLE/FLAM`, key | `LAST STEP`, key |\n|---|---|---|---|---|---|---|\n";
    const Situation writing { Mode::stepWrite, false };
    const Situation tapping { Mode::tapWrite, true };
    for (int n = 1; n <= numStepKeys; ++n)
    {
        const int key = step(n);
        out << "| `STEP " << n << '`' << " | " << shiftLegend(n) << " | "
            << stepKeyCell(writing, { { instrumentSelect }, { key } }) << " | " << stepKeyCell(tapping, { { key } })
            << " | " << stepKeyCell(tapping, { Press { key, false, true } }) << " | "
            << stepKeyCell(writing, { { shuffleFlam }, { key } }) << " | "
            << stepKeyCell(writing, { { lastStep }, { key } }) << " |\n";
    }
}
} // namespace

std::string keyReference()
{
    std::ostringstream out;
    out << "<!-- Written by tools/manual (the target manual_reference_docs); do not edit by hand. -->\n\n"
           "# Reference: every key in every mode\n\n"
           "These tables were written by pressing every key in every mode through the machine's own front-panel "
           "controller and noting what changed, so they say exactly what the machine does. Each row starts from "
           "the same machine: preset 010 loaded, pattern 1-05 holding a strong Bass Drum on step 1 and a normal one "
           "on step 9 with an accent on step 1, track 1 of BANK I holding 1-01 1-01 1-02 1-01, and the mode entered as "
           "a musician enters "
           "it:\n\n"
           "- PTN PLAY: `STEP 5` (pattern 1-05 plays);\n"
           "- STEP WRITE: `SHIFT+TEMPO, STEP 5` (pattern 1-05 picked for writing, no instrument picked yet);\n"
           "- TAP WRITE: `SHIFT+BACK, STEP 5`;\n"
           "- TRK PLAY: `TRACK PLAY 1`;\n"
           "- TRK WRITE: `SHIFT+TRACK PLAY 1, FWD` (the cursor on measure 2).\n\n"
           "*Stopped* and *Playing* appear where a key does something else while the machine runs (after "
           "`START`). `SHIFT+KEY` means the key pressed while SHIFT is held: click it with the computer's Shift "
           "key held, or press the panel's SHIFT key first. Ctrl means Ctrl or Alt held while clicking. (same) "
           "means: as in the column to the left. Keys of a row work alike: TRACK PLAY 2 stands for TRACK PLAY 1 "
           "to 4, PATTERN PLAY 2 for PATTERN PLAY 1 to 3, STEP 7 for any step key, SHIFT+STEP 3 for the ten "
           "digits (SHIFT+STEP 1 to 10), SHIFT+COPY to SHIFT+LOAD are SHIFT+STEP 11 to 16.\n\n"
           "## One key\n\n";
    table(out, singleKeys());
    out << "\n## Keys that wait for a second key, and questions\n\n"
           "A key that waits blinks its lamp until the second key comes; pressing it again stops the wait. A "
           "question waits on the screen's bottom line until `ENTER`.\n\n";
    table(out, keySequences());
    out << "\n## The sixteen step keys\n\n"
           "What each step key stands for: its SHIFT legend, the instrument it picks after `INSTRUMENT SELECT` "
           "(in STEP WRITE), what it plays when tapped in TAP WRITE while the machine runs, plainly and with Ctrl "
           "held, and what it sets after `SHUFFLE/FLAM` and after `LAST STEP`.\n\n";
    stepKeyTable(out);
    return out.str();
}
} // namespace vx::manual
