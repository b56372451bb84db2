/*
 * Turns a click on a front-panel key into its effect. press checks the key number, discards a
 * waiting question and lets an armed CLEAR take its second key first. It then sends step keys to
 * stepKey and every other key to functionKey. functionKey leaves the armed key as it is, toggles
 * it, or ends it and hands the key to a per-key handler. The handlers change the mode, selection,
 * bank and track cursor, and reach the sequencer only through its atomics. ENTER answers a waiting
 * question first and otherwise completes INSTRUMENT SELECT or a TRK WRITE entry.
 */
#include "HardwareControl.h"

#include "Keys.h"
#include "PanelHost.h"
#include "PatternIndex.h"
#include "Sequencer.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace vx
{
namespace
{
// The four patterns that CLEAR + a pattern key clears at once: 1-01 of the three groups of BANK I and of BANK II.
constexpr int firstPatternOf(int groupKey) noexcept
{
    // PATTERN GROUP 1..3 give 0, 1 and 2 times patternsPerGroup; EXT INST, the next key number,
    // gives 3 times it.
    return (groupKey - keys::patternGroup1) * patternsPerGroup;
}

// One atomic flip; returns the flag as it is after it.
bool flip(std::atomic<bool>& flag) noexcept
{
    bool old = flag.load();
    // On failure compare_exchange_weak reloads old with the current value, so the loop retries
    // until it writes the negation of the value it last saw.
    while (!flag.compare_exchange_weak(old, !old))
    {
    }
    return !old;
}

bool isTrackKey(int key) noexcept
{
    return key >= keys::track1 && key <= keys::track4;
}

bool isPatternKey(int key) noexcept
{
    // The range ends at extInst, so EXT INST counts as the fourth pattern key.
    return key >= keys::patternGroup1 && key <= keys::extInst;
}

const char* bankName(int bank) noexcept
{
    // Any bank other than 0 is named BANK II.
    return bank == 0 ? "BANK I" : "BANK II";
}
} // namespace

void HardwareControl::press(int key, bool shift, bool alt)
{
    // Out-of-range numbers return before anything changes, so they discard no question either.
    if (key < 0 || key >= keys::count)
        return;
    // SHIFT is spared so that a SHIFT-held combination still reaches its own question's ENTER.
    if (key != keys::enter && key != keys::shift)
        discardQuestion();
    // A SHIFT latched by an earlier click counts as held; the key that uses it then clears armed_.
    const bool effectiveShift = shift || armed_ == keys::shift;
    // Only pattern keys, ENTER and track keys are caught here; any other key goes on with CLEAR
    // still armed and is handled by functionKey or stepKey.
    if (armed_ == keys::clear && clearCatches(key))
        return;
    // Since key is below keys::count, step keys arrive as 0..15.
    if (key >= keys::step1)
        stepKey(key - keys::step1, effectiveShift, alt);
    else
        functionKey(key, effectiveShift);
}

bool HardwareControl::clearCatches(int key)
{
    if (isPatternKey(key) || key == keys::enter)
    {
        armed_ = none;
        // ENTER clears the selected pattern, or the chain's current pattern while PTN PLAY plays;
        // a pattern key clears the first pattern of its group.
        int index = selectedPattern();
        if (isPatternKey(key))
            index = firstPatternOf(key);
        else if (playing() && mode_ == Mode::ptnPlay)
            index = std::clamp(sequencer.currentPattern.load(), 0, lastPattern);
        sequencer.clearPattern(index);
        markDirty();
        show("CLEARED PTN " + ptnName(index));
        return true;
    }
    if (isTrackKey(key))
    {
        armed_ = none;
        // The slot uses bank_, not trackBank_: TRACK 3 with bank_ 1 gives 2 + tracksPerBank.
        const int slot = key - keys::track1 + tracksPerBank * std::clamp(bank_, 0, numBanks - 1);
        // Unlike a pattern, a track is cleared only after confirmation; the cursor goes back to 0
        // because the track is now empty.
        ask("CLEAR TRACK " + std::to_string(key - keys::track1 + 1) + "? ENTER",
            [this, slot]
            {
                sequencer.clearTrack(slot);
                cursor_ = 0;
                markDirty();
                show("TRACK CLEARED");
            });
        return true;
    }
    // False lets press go on with the key as usual.
    return false;
}

void HardwareControl::functionKey(int key, bool shift)
{
    // START, STOP / CONTINUE, SCALE and ENTER leave an armed key as it is, so a latched SHIFT or an armed CLEAR
    // waits through them; the five arming keys handle armed themselves; every other function key ends it.
    switch (key)
    {
    case keys::start:
        sequencer.startRequest.store(true);
        return;
    // While playing this key stops the sequencer, otherwise it continues; both are requests stored
    // for the sequencer to act on.
    case keys::stopContinue:
        (playing() ? sequencer.stopRequest : sequencer.continueRequest).store(true);
        return;
    case keys::scale:
        nextScale();
        return;
    case keys::enter:
        enter();
        return;
    case keys::lastStep:
    case keys::shuffleFlam:
    case keys::clear:
    case keys::instrumentSelect:
    case keys::shift:
        toggleArmed(key);
        return;
    default:
        break;
    }

    // Every key that reaches this point ends a latched SHIFT or any other armed key.
    armed_ = none;
    switch (key)
    {
    // Each track key gets its own case label, and number is 1..4.
    case keys::track1:
    case keys::track1 + 1:
    case keys::track1 + 2:
    case keys::track4:
        trackKey(key - keys::track1 + 1, shift);
        break;
    case keys::patternGroup1:
    case keys::patternGroup1 + 1:
    case keys::patternGroup3:
        groupKey(key - keys::patternGroup1 + 1, shift);
        break;
    case keys::extInst:
        extInstKey(shift);
        break;
    case keys::tempo:
        // SHIFT + TEMPO enters STEP WRITE instead of toggling the display.
        if (shift)
        {
            setMode(Mode::stepWrite);
            show("PATTERN WRITE: STEP");
        }
        else
            toggleTempoDisplay();
        break;
    case keys::back:
        backKey(shift);
        break;
    case keys::fwd:
        fwdKey(shift);
        break;
    case keys::availableMeas:
        // SHIFT + AVAILABLE MEAS switches the bank without the pattern reselect that SHIFT + FWD
        // makes.
        if (shift)
            switchBank();
        else
            show("AVAILABLE MEAS " + std::to_string(sequencer.availableMeasures(bank_)));
        break;
    case keys::cycleGuide:
        cycleGuideKey(shift);
        break;
    case keys::tapeSync:
        // SHIFT + TAPE SYNC toggles the display as TEMPO does.
        if (shift)
            toggleTempoDisplay();
        else
            nextSync();
        break;
    default:
        break;
    }
}

void HardwareControl::trackKey(int number, bool shift)
{
    // track_ and trackBank_ are set before setMode, so setMode publishes the new slot to the
    // sequencer. The explicit cursor reset makes every track pick start at measure 0, because
    // setMode resets the cursor only when TRK WRITE is newly entered.
    trackBank_ = bank_;
    cursor_ = 0;
    track_ = number - 1;
    if (!shift)
    {
        setMode(Mode::trkPlay);
        return;
    }
    setMode(Mode::trkWrite);
    show("TRACK " + std::to_string(number) + " WRITE: PICK PTN, ENTER");
}

void HardwareControl::groupKey(int number, bool shift)
{
    group_ = number - 1;
    // SHIFT + group key enters STEP WRITE on the new group, leaving the bank as it is.
    if (shift)
    {
        setMode(Mode::stepWrite);
        return;
    }
    // Group keys always select BANK I; EXT INST is the way to BANK II.
    bank_ = 0;
    // In TRK WRITE only the selection changes; the chain that plays is left alone.
    if (mode_ == Mode::trkWrite)
    {
        show("GROUP " + std::to_string(number) + ": PICK PTN 1-16, ENTER");
        return;
    }
    // Only a real change of mode may discard a waiting question or typed digits.
    if (mode_ != Mode::ptnPlay)
        setMode(Mode::ptnPlay);
    // Key 0 of the group restarts the chain there, because extend is false.
    selectPlayPattern(0, false);
    show("PTN " + ptnName(selectedPattern()));
}

void HardwareControl::extInstKey(bool shift)
{
    if (shift)
    {
        // Without a host the switch reads as off.
        const bool on = host != nullptr && host->toggleMidiOut();
        show(on ? "EXT INST: MIDI OUT ON" : "EXT INST: MIDI OUT OFF");
        return;
    }
    // EXT INST selects group 0 of BANK II.
    bank_ = 1;
    group_ = 0;
    if (mode_ == Mode::trkWrite)
    {
        // Picks BANK II's first pattern for the track without touching the chain that plays.
        ptn_ = 0;
        show("PTN " + ptnName(selectedPattern()) + ": ENTER TO WRITE");
        return;
    }
    if (mode_ != Mode::ptnPlay)
        setMode(Mode::ptnPlay);
    selectPlayPattern(0, false);
    show("PATTERN 4");
}

void HardwareControl::toggleTempoDisplay()
{
    tempoDisplay_ = !tempoDisplay_;
    // The measure display only applies in track modes, so the message says so outside them.
    if (tempoDisplay_)
        show("DISPLAY: TEMPO");
    else
        show(isTrackMode(mode_) ? "DISPLAY: MEASURE" : "DISPLAY: MEASURE (IN TRACK MODES)");
}

void HardwareControl::backKey(bool shift)
{
    // In TRK WRITE the cursor stops at 0. In PTN PLAY, adding patternsPerGroup keeps the modulo
    // operand non-negative, so key 0 wraps to the last key. In the other modes the preset slot
    // steps back, wrapping from 0 to numSlots - 1.
    if (shift)
    {
        setMode(Mode::tapWrite);
        show("PATTERN WRITE: TAP");
    }
    else if (mode_ == Mode::trkWrite)
        cursor_ = std::max(0, cursor_ - 1);
    else if (mode_ == Mode::ptnPlay)
        selectPlayPattern((ptn_ + patternsPerGroup - 1) % patternsPerGroup, false);
    else if (host != nullptr)
        host->loadSlot((host->currentSlot() + PanelHost::numSlots - 1) % PanelHost::numSlots);
}

void HardwareControl::fwdKey(bool shift)
{
    // Without SHIFT: TRK WRITE's cursor may reach the track's length, the place where ENTER
    // appends; PTN PLAY wraps the last key to 0; the other modes wrap the preset slot from
    // numSlots - 1 to 0.
    if (shift)
    {
        switchBank();
        // In PTN PLAY the same pattern key of the other bank plays from the next bar.
        if (mode_ == Mode::ptnPlay)
            selectPlayPattern(ptn_, false);
    }
    else if (mode_ == Mode::trkWrite)
        cursor_ = std::min(cursor_ + 1, currentTrackLength());
    else if (mode_ == Mode::ptnPlay)
        selectPlayPattern((ptn_ + 1) % patternsPerGroup, false);
    else if (host != nullptr)
        host->loadSlot((host->currentSlot() + 1) % PanelHost::numSlots);
}

void HardwareControl::switchBank()
{
    // Any bank other than 0 becomes 0.
    bank_ = bank_ == 0 ? 1 : 0;
    show(bankName(bank_));
    // setMode with the same mode republishes currentTrack for the new bank; it also drops the
    // question and the typed digits.
    if (mode_ == Mode::trkPlay)
    {
        trackBank_ = bank_;
        setMode(Mode::trkPlay);
    }
}

void HardwareControl::cycleGuideKey(bool shift)
{
    if (shift)
    {
        if (mode_ != Mode::trkWrite)
            return;
        // The cursor never stands past the track's end, so the track can only be cut here, never lengthened
        // over stale measures.
        cursor_ = std::min(cursor_, currentTrackLength());
        // The length becomes the cursor: cursor 5 keeps measures 1..5.
        sequencer.tracks[static_cast<std::size_t>(currentTrackSlot())].length.store(cursor_);
        markDirty();
        show("LAST MEAS " + std::to_string(cursor_));
        return;
    }
    // One atomic flip each, and the message reads the flag after it.
    if (mode_ == Mode::tapWrite)
        show(flip(sequencer.guide) ? "GUIDE ON" : "GUIDE OFF");
    else
        show(flip(sequencer.cycle) ? "CYCLE PLAY ON" : "CYCLE PLAY OFF");
}

void HardwareControl::nextSync()
{
    // A stored value outside 0..numSyncSources - 1 is clamped before the step, and the last source
    // wraps to 0.
    const int next =
        (std::clamp(sequencer.sync.load(), 0, Sequencer::numSyncSources - 1) + 1) % Sequencer::numSyncSources;
    sequencer.sync.store(next);
    show(Sequencer::syncName(next));
}

void HardwareControl::enter()
{
    // A waiting question takes ENTER before anything else.
    if (answer())
        return;
    if (armed_ == keys::instrumentSelect)
    {
        inst_ = accentRow;
        armed_ = none;
        if (mode_ == Mode::stepWrite)
            stepArmed_ = true;
        show("TOTAL ACCENT: CLICK STEPS");
        return;
    }
    // Below this point ENTER only acts in TRK WRITE.
    if (mode_ != Mode::trkWrite)
        return;

    const int length = currentTrackLength();
    if (!numberEntry_.empty())
    {
        // The measure number counts from 1; the cursor may stand just after the last measure.
        int measure = 0;
        // The cap keeps long digit strings from overflowing. "12" gives measure 12 and cursor 11,
        // clamped to the length; "0" gives -1, clamped to 0.
        for (const char digit : numberEntry_)
            measure = std::min(measure * 10 + (digit - '0'), Track::maxMeasures + 1);
        cursor_ = std::clamp(measure - 1, 0, length);
        numberEntry_.clear();
        return;
    }
    const int pattern = selectedPattern();
    // On failure the cursor stays where it was.
    if (!sequencer.writeMeasure(currentTrackSlot(), cursor_, pattern, bank_))
    {
        show("MEMORY FULL (896 MEAS)");
        return;
    }
    // The length is read again because the write may have changed it.
    cursor_ = std::min(cursor_ + 1, currentTrackLength());
    markDirty();
    show("MEAS " + std::to_string(cursor_) + " = " + ptnName(pattern));
}

void HardwareControl::toggleArmed(int key)
{
    // A second click on the armed key disarms it; a different arming key replaces it.
    if (armed_ == key)
    {
        armed_ = none;
        return;
    }
    armed_ = key;
    switch (key)
    {
    case keys::instrumentSelect:
        show("INSTRUMENT SELECT: PICK A KEY");
        break;
    case keys::lastStep:
        show("LAST STEP: PICK STEP 1-16");
        break;
    case keys::shuffleFlam:
        show("SHUFFLE 1-7  FLAM 9-16");
        break;
    case keys::clear:
        show("CLEAR: PICK PATTERN");
        break;
    default: // SHIFT latches silently
        break;
    }
}

const char* HardwareControl::scaleName(int scale) noexcept
{
    constexpr const char* names[numScales] = { "1/16", "1/16 TRIPLET", "1/32", "1/8 TRIPLET" };
    // Out-of-range scales read as the nearest end.
    return names[std::clamp(scale, 0, numScales - 1)];
}

void HardwareControl::nextScale()
{
    Pattern& p = selected();
    // Cycles through the four scales, 3 wrapping to 0, on the selected pattern.
    const int next = (p.scaleIndex() + 1) % numScales;
    p.scale.store(next);
    markDirty();
    show(std::string("SCALE ") + scaleName(next));
}
} // namespace vx
