/*
 * Maps a genre name of the table to its style by searching a fixed list that pairs each name with
 * the function returning that genre's style.
 */
#include "Style.h"

#include <stdexcept>
#include <string>

namespace factory
{
const Style& styleOf(std::string_view genre)
{
    const struct
    {
        std::string_view genre;
        const Style& (*style)();
    } styles[] = { { "TECHNO", techno },       { "HOUSE", house },     { "HIP HOP", hipHop },     { "JUNGLE", jungle },
                   { "BREAKBEAT", breakbeat }, { "ELECTRO", electro }, { "UK GARAGE", ukGarage }, { "ACID", acid } };
    for (const auto& s : styles)
        if (s.genre == genre)
            return s.style();
    // Matching is exact and case-sensitive, so "techno" throws.
    throw std::invalid_argument("no style for genre " + std::string(genre));
}
} // namespace factory
