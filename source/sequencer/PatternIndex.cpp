/*
 * Formats a pattern index as its panel name, with the group number and a zero-padded key.
 */
#include "PatternIndex.h"

#include <algorithm>

namespace vx
{
std::string ptnName(int index)
{
    const int i = std::clamp(index, 0, lastPattern);
    // Index 50 is 2 within its bank, giving group 1, key 3 and the name "1-03".
    const int group = (i % patternsPerBank) / patternsPerGroup + 1;
    const int key = i % patternsPerGroup + 1;
    std::string name = std::to_string(group) + "-";
    if (key < 10)
        name += '0';
    return name + std::to_string(key);
}
} // namespace vx
