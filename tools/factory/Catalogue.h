#pragma once

#include <string>
#include <vector>

namespace factory
{
// One factory slot before it is composed: its name, genre, tempo and shuffle.
struct Entry
{
    std::string name;
    const char* genre;
    int bpm;
    int shuffle;
};

// All 400 slots in table order; the rows of a genre are contiguous.
std::vector<Entry> catalogue();
} // namespace factory
