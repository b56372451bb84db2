#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vx::manual
{
// One click on a key: the key number and what the click carries besides it.
struct Press
{
    int key;
    bool shift = false; // the panel's SHIFT held (or the computer's Shift key)
    bool alt = false;   // Ctrl or Alt held
};

// A key sequence as the manual writes it: presses separated by ", ", each a key named by its panel legend (START,
// STOP/CONT, TRACK PLAY 1..4, PATTERN PLAY 1..4, TEMPO, BACK, FWD, AVAILABLE MEAS, CYCLE GUIDE, TAPE SYNC, ENTER,
// LAST STEP, SCALE, SHUFFLE/FLAM, CLEAR, INSTRUMENT SELECT, SHIFT, STEP 1..16), with "SHIFT+" or "Ctrl+" before
// it when that is held; a step key's SHIFT legend (COPY, INS, DEL, SAVE, VERIFY, LOAD) names it after "SHIFT+".
// Nothing when the text is not such a sequence.
std::optional<std::vector<Press>> parseKeys(std::string_view text);
} // namespace vx::manual
