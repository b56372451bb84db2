/*
 * Builds a test machine for the manual: a sequencer, a panel control, and this object as the
 * panel's host, which records loads, saves, opened dialogs and the MIDI-out switch. The
 * constructor writes the reference patterns and track, enters a mode by pressing keys, and may
 * start playing. run presses keys, takes a look, clears the transport requests, and plays one
 * sample to catch what the keys sounded. look gathers every observable value into a Seen, which
 * describe compares with another.
 */
#include "Bench.h"

namespace vx::manual
{
namespace
{
constexpr int shownPattern = 4; // 1-05
constexpr int blockSize = 512;
constexpr double tempoBpm = 120.0;

// Reaches each mode only through key presses, as a musician would. For example, STEP WRITE is
// SHIFT with TEMPO, then step key 5 to select pattern 1-05.
void enterMode(HardwareControl& c, Mode mode)
{
    using namespace keys;
    switch (mode)
    {
    case Mode::ptnPlay:
        c.press(step(5), false, false);
        break;
    case Mode::stepWrite:
        c.press(tempo, true, false);
        c.press(step(5), false, false);
        break;
    case Mode::tapWrite:
        c.press(back, true, false);
        c.press(step(5), false, false);
        break;
    case Mode::trkPlay:
        c.press(track1, false, false);
        break;
    case Mode::trkWrite:
        c.press(track1, true, false);
        c.press(fwd, false, false); // the cursor on measure 2
        break;
    }
    // Blanks the screen's message so that nothing from the setup keys shows in the first look.
    c.show("", 0);
}
} // namespace

Bench::Bench(Situation situation)
{
    Pattern& p = sequencer->patterns[shownPattern];
    p.set(BD, 0, Pattern::stepStrong);
    p.set(BD, 8, Pattern::stepOn);
    p.set(accentRow, 0, Pattern::stepOn);
    Track& t = sequencer->tracks[0];
    for (const int pattern : { 0, 0, 1, 0 })
        t.measures[static_cast<std::size_t>(t.length.load())].store(static_cast<std::uint8_t>(pattern));
    t.length.store(4);

    // The two dialog callbacks only record a name, which describe later reports as "opens the
    // rename dialog" or "opens the preset menu".
    control.setDialogs(
        { [this] { opened.push_back("the rename dialog"); }, [this] { opened.push_back("the preset menu"); } });
    enterMode(control, situation.mode);
    if (situation.playing)
    {
        // START only sets a request; the audio block after it lets the sequencer act on the
        // request and begin running.
        control.press(keys::start, false, false);
        block(blockSize, nullptr);
    }
    // The setup keys may have loaded a preset. Clearing the record here means later looks list
    // only loads caused by run's presses.
    loads.clear();
}

void Bench::loadSlot(int i)
{
    // Records the load and makes the slot current, so later saves and looks see it.
    loads.push_back(i);
    slot = i;
}

bool Bench::saveToSlot(int i)
{
    // Every save succeeds; the slot saved into becomes the current one.
    saves.push_back(i);
    slot = i;
    return true;
}

bool Bench::toggleMidiOut()
{
    // Flips the switch and returns its new state to the caller.
    midiOut = !midiOut;
    return midiOut;
}

void Bench::press(const Press& p)
{
    control.press(p.key, p.shift, p.alt);
}

void Bench::block(int samples, std::vector<Seen::Sound>* heard)
{
    // Runs the sequencer at a fixed 120 BPM. Each sound it triggers is recorded when heard is
    // non-null; a level at or above Sequencer::strongLevel counts as strong.
    sequencer->process(samples, sampleRate, false, 0.0, tempoBpm, tempoBpm,
                       [heard](int, int instrument, float level, bool)
                       {
                           if (heard != nullptr)
                               heard->push_back({ instrument, level >= Sequencer::strongLevel });
                       });
}

Seen Bench::run(const std::vector<Press>& presses)
{
    // The screen's message tells what the last key did.
    for (std::size_t i = 0; i < presses.size(); ++i)
    {
        // Blanks the message just before the last press, so whatever the screen shows afterwards
        // came from that key alone.
        if (i + 1 == presses.size())
            control.show("", 0);
        press(presses[i]);
    }
    Seen seen = look();
    // The requests are what the keys did to the transport; the block that follows only sounds the taps.
    sequencer->startRequest.store(false);
    sequencer->stopRequest.store(false);
    sequencer->continueRequest.store(false);
    std::vector<Seen::Sound> heard;
    // One sample is enough to sound any taps the keys made. The pattern memory is read after this
    // block because taps are written into the patterns during it, while the panel state and
    // requests come from the look taken before.
    block(1, &heard);
    const Seen recorded = look();
    seen.patterns = recorded.patterns;
    seen.sounds = heard;
    return seen;
}

Seen Bench::look() const
{
    Seen s;
    s.mode = control.mode();
    s.bank = control.bank();
    s.group = control.group();
    s.ptn = control.ptn();
    s.track = control.track();
    s.trackBank = control.trackBank();
    s.inst = control.inst();
    s.armed = control.armed();
    s.cursor = control.cursor();
    s.tempoDisplay = control.tempoDisplay();
    s.stepArmed = control.stepArmed();
    s.copyArmed = control.copyArmed();
    s.numberEntry = control.numberEntry();
    s.prompt = control.pendingPrompt();
    s.message = control.message();
    s.chainStart = sequencer->chainStart.load();
    s.chainEnd = sequencer->chainEnd.load();
    s.sync = sequencer->sync.load();
    s.cycle = sequencer->cycle.load();
    s.guide = sequencer->guide.load();
    s.startRequest = sequencer->startRequest.load();
    s.stopRequest = sequencer->stopRequest.load();
    s.continueRequest = sequencer->continueRequest.load();
    // Copies each atomic word separately, so the snapshot holds plain values that Seen can compare
    // with ==.
    for (std::size_t i = 0; i < s.patterns.size(); ++i)
    {
        const Pattern& p = sequencer->patterns[i];
        auto& w = s.patterns[i];
        for (std::size_t r = 0; r < w.rows.size(); ++r)
        {
            w.rows[r] = p.rows[r].load();
            w.strong[r] = p.strong[r].load();
        }
        w.flamSteps = p.flamSteps.load();
        w.lastStep = p.lastStep.load();
        w.scale = p.scale.load();
        w.shuffle = p.shuffle.load();
        w.flam = p.flam.load();
    }
    for (std::size_t t = 0; t < s.tracks.size(); ++t)
        for (int m = 0; m < sequencer->tracks[t].size(); ++m)
            s.tracks[t].push_back(sequencer->tracks[t].patternAt(m));
    s.slot = slot;
    s.midiOut = midiOut;
    s.loads = loads;
    s.saves = saves;
    s.opened = opened;
    return s;
}
} // namespace vx::manual
