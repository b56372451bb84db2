#include "HardwareControl.h"

#include "Keys.h"
#include "PanelHost.h"
#include "PatternIndex.h"
#include "Sequencer.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace vx
{
namespace
{
constexpr int pairedKeys = 10; // step keys 1..10: two per instrument, BD to HT
constexpr int rest[keys::numStepKeys - pairedKeys] = { 5, 6, 7, 8, 9, 10 }; // step keys 11..16: RS to RC

// SHIFT legends of the step keys after the ten digits.
constexpr int numDigitKeys = 10;
constexpr int copyKey = 10;
constexpr int insKey = 11;
constexpr int delKey = 12;
constexpr int saveKey = 13;
constexpr int verifyKey = 14;
constexpr int loadKey = 15;

// SHUFFLE/FLAM: step keys 1..7 set SHUFFLE 1..7, step key 8 does nothing, 9..16 set FLAM 1..8.
constexpr int lastShuffleKey = 6;
constexpr int firstFlamKey = 8;
// Off, normal and strong: the states that the panel cycles an accentable instrument's step through.
constexpr int numStepStates = 3;
// A flam's spacing in milliseconds is 20 plus 4 per FLAM step.
constexpr int flamBaseMs = 20;
constexpr int flamStepMs = 4;

std::string slotNumber(int slot)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03d", slot + 1);
    return text;
}

std::string instrumentName(int instrument)
{
    return instNames[std::clamp(instrument, 0, numInstruments - 1)];
}
} // namespace

int HardwareControl::instForKey(int k, bool& strong) noexcept
{
    const int key = std::clamp(k, 0, keys::numStepKeys - 1);
    if (key >= pairedKeys)
        return rest[key - pairedKeys];
    if (key % 2 == 0)
        strong = true;
    return key / 2;
}

int HardwareControl::instForKey(int k) noexcept
{
    bool unused = false;
    return instForKey(k, unused);
}

void HardwareControl::stepKey(int k, bool shift, bool alt)
{
    if (k < 0 || k >= keys::numStepKeys)
        return;
    if (copyArmed_)
    {
        // The target key ends the COPY sequence even if the question is never confirmed; like every step key it
        // also ends an armed function key.
        copyArmed_ = false;
        armed_ = none;
        const int source = std::clamp(copySource_, 0, lastPattern);
        const int target = patternOfKey(k);
        ask("COPY " + ptnName(source) + " TO " + ptnName(target) + "? ENTER",
            [this, source, target]
            {
                sequencer.copyPattern(source, target);
                markDirty();
                show("COPIED");
            });
        return;
    }
    switch (armed_)
    {
    case keys::instrumentSelect:
        pickInstrument(k);
        return;
    case keys::lastStep:
        setLastStep(k);
        return;
    case keys::shuffleFlam:
        setShuffleOrFlam(k);
        return;
    case keys::clear:
        clearWithStepKey(k);
        return;
    default:
        break;
    }
    if (shift)
    {
        armed_ = none;
        shiftFunction(k);
        return;
    }
    modeStepKey(k, alt);
}

void HardwareControl::pickInstrument(int k)
{
    inst_ = instForKey(k);
    armed_ = none;
    flashKey_ = k;
    flashTicks_ = flashShowTicks;
    if (mode_ == Mode::ptnPlay)
    {
        // The pattern that plays becomes the one to write.
        const int start = std::clamp(sequencer.chainStart.load(), 0, lastPattern);
        bank_ = start / patternsPerBank;
        group_ = start % patternsPerBank / patternsPerGroup;
        ptn_ = start % patternsPerGroup;
        setMode(Mode::stepWrite);
        show("WRITE " + instrumentName(inst_) + (playing() ? ": CLICK STEPS" : ": START, THEN STEPS"));
    }
    else
        show("INSTRUMENT: " + instrumentName(inst_) + ": CLICK STEPS");
    if (mode_ == Mode::stepWrite)
        stepArmed_ = true;
}

void HardwareControl::setLastStep(int k)
{
    selected().lastStep.store(k + 1);
    armed_ = none;
    markDirty();
    show("LAST STEP " + std::to_string(k + 1));
}

void HardwareControl::setShuffleOrFlam(int k)
{
    armed_ = none;
    markDirty();
    if (k <= lastShuffleKey)
    {
        selected().shuffle.store(k);
        show("SHUFFLE " + std::to_string(k + 1));
    }
    else if (k >= firstFlamKey)
    {
        const int flam = k - firstFlamKey;
        selected().flam.store(flam);
        show("FLAM " + std::to_string(flam + 1) + " (" + std::to_string(flamStepMs * flam + flamBaseMs) + " MS)");
    }
}

void HardwareControl::clearWithStepKey(int k)
{
    armed_ = none;
    if ((mode_ == Mode::stepWrite || mode_ == Mode::tapWrite) && playing())
    {
        // While a write mode plays, the key names an instrument row; the flam marks belong to the steps and stay.
        const int instrument = instForKey(k);
        Pattern& p = selected();
        p.rows[static_cast<std::size_t>(instrument)].store(0);
        p.strong[static_cast<std::size_t>(instrument)].store(0);
        markDirty();
        show(std::string("CLEARED ") + instShorts[instrument]);
        return;
    }
    const int index = patternOfKey(k);
    ask("CLEAR PTN " + ptnName(index) + "? ENTER",
        [this, index]
        {
            sequencer.clearPattern(index);
            markDirty();
            show("CLEARED");
        });
}

void HardwareControl::shiftFunction(int k)
{
    if (k < 0 || k >= keys::numStepKeys)
        return;
    if (k < numDigitKeys)
    {
        typeDigit(k);
        return;
    }
    switch (k)
    {
    case copyKey:
        copyArmed_ = true;
        copySource_ = selectedPattern();
        show("COPY " + ptnName(copySource_) + ": PICK TARGET");
        break;
    case insKey:
        insertMeasure();
        break;
    case delKey:
        deleteMeasure();
        break;
    case saveKey:
        askToSave();
        break;
    case verifyKey:
        if (dialogs_.onRename)
            dialogs_.onRename();
        break;
    case loadKey:
        if (dialogs_.onPresetList)
            dialogs_.onPresetList();
        break;
    default:
        break;
    }
}

void HardwareControl::typeDigit(int k)
{
    // Step key 10 types 0.
    numberEntry_ += static_cast<char>('0' + (k + 1) % numDigitKeys);
    show("MEASURE " + numberEntry_ + " ENTER");
}

void HardwareControl::insertMeasure()
{
    if (mode_ != Mode::trkWrite)
    {
        show("INS: TRACK WRITE ONLY");
        return;
    }
    const int pattern = selectedPattern();
    if (!sequencer.insertMeasure(currentTrackSlot(), cursor_, pattern, bank_))
        return;
    markDirty();
    show("INSERTED " + ptnName(pattern));
}

void HardwareControl::deleteMeasure()
{
    if (mode_ != Mode::trkWrite)
    {
        show("DEL: TRACK WRITE ONLY");
        return;
    }
    if (cursor_ < 0 || cursor_ >= currentTrackLength())
        return;
    sequencer.deleteMeasure(currentTrackSlot(), cursor_);
    markDirty();
    show("DELETED MEAS " + std::to_string(cursor_ + 1));
}

void HardwareControl::askToSave()
{
    // The slot is fixed when the question is asked, whatever is loaded before ENTER.
    const int slot = host != nullptr ? host->currentSlot() : 0;
    ask("SAVE TO " + slotNumber(slot) + "? ENTER",
        [this, slot]
        {
            const bool saved = host != nullptr && host->saveToSlot(slot);
            show(saved ? "SAVED" : "SAVE FAILED");
        });
}

void HardwareControl::modeStepKey(int k, bool alt)
{
    switch (mode_)
    {
    case Mode::ptnPlay:
        selectPlayPattern(k, alt);
        break;
    case Mode::stepWrite:
        if (playing() || stepArmed_)
            editStep(k, alt);
        else
        {
            selectPlayPattern(k, false);
            show("WRITE " + ptnName(selectedPattern()) + ": PICK INSTRUMENT, CLICK STEPS");
        }
        break;
    case Mode::tapWrite:
        if (playing())
        {
            bool strong = alt;
            const int instrument = instForKey(k, strong);
            sequencer.pushTap(instrument, strong);
            markDirty();
        }
        else
        {
            selectPlayPattern(k, false);
            show("TAP " + ptnName(selectedPattern()) + ": START, THEN TAP");
        }
        break;
    case Mode::trkWrite:
        // Picks the pattern for the next measure; the chain that plays stays.
        ptn_ = k;
        show("PTN " + ptnName(selectedPattern()) + ": ENTER TO ADD");
        break;
    case Mode::trkPlay:
        break;
    }
}

void HardwareControl::editStep(int k, bool alt)
{
    const int row = std::clamp(inst_, 0, accentRow);
    Pattern& p = selected();
    const std::uint32_t bit = 1u << k;
    const bool on = Pattern::has(p.rows[static_cast<std::size_t>(row)].load(), k);
    const bool strong = Pattern::has(p.strong[static_cast<std::size_t>(row)].load(), k);
    const int state = on ? (strong ? Pattern::stepStrong : Pattern::stepOn) : Pattern::stepOff;
    markDirty();

    if (alt && row != accentRow && flammable[row] != 0)
    {
        // The flam mark belongs to the step: it flams every flammable instrument that sounds there.
        if (state == Pattern::stepOff)
        {
            p.set(row, k, Pattern::stepOn);
            p.flamSteps.fetch_or(bit);
        }
        else
            p.flamSteps.fetch_xor(bit);
        show(Pattern::has(p.flamSteps.load(), k) ? "FLAM ON" : "FLAM OFF");
        return;
    }
    if (row == accentRow)
    {
        p.set(row, k, state == Pattern::stepOff ? Pattern::stepOn : Pattern::stepOff);
        return;
    }
    int next = Pattern::stepOff;
    if (accentable[row] != 0)
        next = (state + 1) % numStepStates; // off, normal, strong, off ...
    else if (state == Pattern::stepOff)
        next = Pattern::stepOn;
    p.set(row, k, next);
    // While stopped the new hit is heard at once, at the level it will play.
    if (!playing() && next != Pattern::stepOff)
        sequencer.pushTap(row, next == Pattern::stepStrong);
}
} // namespace vx
