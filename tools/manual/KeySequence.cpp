/*
 * Turns a key sequence written as the manual writes it into Press values. parseKeys splits the
 * text on ", ", parsePress strips at most one "SHIFT+" or "Ctrl+" prefix and sets the matching
 * flag, and keyNamed resolves the rest: first the fixed function-key table, then numbered TRACK
 * PLAY, PATTERN PLAY and STEP names, and last the step keys' SHIFT legends, which count only when
 * shift is set. An unknown name, an out-of-range number, an empty piece or a trailing separator
 * fails the whole sequence.
 */
#include "KeySequence.h"

#include "Keys.h"

#include <array>
#include <charconv>
#include <string>

namespace vx::manual
{
namespace
{
constexpr std::string_view shiftPrefix = "SHIFT+";
constexpr std::string_view ctrlPrefix = "Ctrl+";
constexpr std::string_view separator = ", ";

struct Name
{
    std::string_view legend;
    int key;
};

constexpr std::array<Name, 15> functionKeys { {
    { "START", keys::start },
    { "STOP/CONT", keys::stopContinue },
    { "TEMPO", keys::tempo },
    { "BACK", keys::back },
    { "FWD", keys::fwd },
    { "AVAILABLE MEAS", keys::availableMeas },
    { "CYCLE GUIDE", keys::cycleGuide },
    { "TAPE SYNC", keys::tapeSync },
    { "ENTER", keys::enter },
    { "LAST STEP", keys::lastStep },
    { "SCALE", keys::scale },
    { "SHUFFLE/FLAM", keys::shuffleFlam },
    { "CLEAR", keys::clear },
    { "INSTRUMENT SELECT", keys::instrumentSelect },
    { "SHIFT", keys::shift },
} };

// The SHIFT legends of step keys 11 to 16.
constexpr std::array<std::string_view, 6> shiftLegends { "COPY", "INS", "DEL", "SAVE", "VERIFY", "LOAD" };
constexpr int firstLegendStep = 11;

// "NAME n" with n in 1..count gives n.
std::optional<int> numbered(std::string_view text, std::string_view name, int count)
{
    // Needs at least one character after "NAME ", so "STEP" and "STEP " are refused before
    // parsing.
    if (text.size() <= name.size() + 1 || text.substr(0, name.size()) != name || text[name.size()] != ' ')
        return std::nullopt;
    const auto digits = text.substr(name.size() + 1);
    int n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The digits must fill the rest of the text: "STEP 3x" stops early and fails, and "STEP 17"
    // with count 16 is out of range.
    if (error != std::errc() || end != digits.data() + digits.size() || n < 1 || n > count)
        return std::nullopt;
    return n;
}

std::optional<int> keyNamed(std::string_view name, bool shift)
{
    for (const auto& k : functionKeys)
        if (k.legend == name)
            return k.key;
    // Key numbers are taken as consecutive from track1, so TRACK PLAY n becomes track1 + n - 1.
    if (const auto n = numbered(name, "TRACK PLAY", keys::track4 - keys::track1 + 1))
        return keys::track1 + *n - 1;
    // The count runs from patternGroup1 through extInst, so that last key is PATTERN PLAY 4.
    if (const auto n = numbered(name, "PATTERN PLAY", keys::extInst - keys::patternGroup1 + 1))
        return keys::patternGroup1 + *n - 1;
    if (const auto n = numbered(name, "STEP", keys::numStepKeys))
        return keys::step(*n);
    // Only with shift: "SAVE" alone is refused, while "SHIFT+SAVE" gives i = 3, so step(11 + 3) =
    // step 14.
    for (std::size_t i = 0; i < shiftLegends.size() && shift; ++i)
        if (shiftLegends[i] == name)
            return keys::step(firstLegendStep + static_cast<int>(i));
    return std::nullopt;
}

std::optional<Press> parsePress(std::string_view text)
{
    // The key is filled in at the end once the name resolves.
    Press press { 0 };
    // Only one prefix is stripped, so "SHIFT+Ctrl+X" leaves "Ctrl+X" to look up, which fails.
    if (text.substr(0, shiftPrefix.size()) == shiftPrefix)
    {
        press.shift = true;
        text.remove_prefix(shiftPrefix.size());
    }
    else if (text.substr(0, ctrlPrefix.size()) == ctrlPrefix)
    {
        press.alt = true;
        text.remove_prefix(ctrlPrefix.size());
    }
    const auto key = keyNamed(text, press.shift);
    if (!key)
        return std::nullopt;
    press.key = *key;
    return press;
}
} // namespace

std::optional<std::vector<Press>> parseKeys(std::string_view text)
{
    std::vector<Press> presses;
    while (!text.empty())
    {
        const auto end = text.find(separator);
        const auto press = parsePress(text.substr(0, end));
        if (!press)
            return std::nullopt;
        presses.push_back(*press);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + separator.size());
        // A separator with nothing after it, as in "ENTER, ", rejects the sequence.
        if (end != std::string_view::npos && text.empty())
            return std::nullopt;
    }
    // Empty text never enters the loop and is refused here.
    if (presses.empty())
        return std::nullopt;
    return presses;
}
} // namespace vx::manual
