#pragma once

#include <string_view>
#include <vector>

namespace factory
{
// Alternative figures for one part of a groove (see Grid::overlay); an empty figure leaves the part out.
using Choices = std::vector<std::string_view>;

// One way of playing a genre: a main beat is one figure from each part, laid over each other in order.
struct Palette
{
    std::vector<std::string_view> words; // name words of the slots that play it
    std::vector<Choices> parts;
};

struct Span
{
    double low;
    double high;
};

struct TuneSpan
{
    int low;
    int high;
};

// The ranges a genre's sound lists draw from.
struct SoundStyle
{
    Span bdDecay;
    Span bdAttack;
    TuneSpan bdTune;
    TuneSpan sdTune;
    Span sdSnappy;
    Span sdLevel;
    Span cpLevel;
    Span chDecay;
    Span ohDecay;
};

// A genre: its palettes, the overlays that turn a main beat into its variation, fill and intro, and its sounds.
// Fills change nothing before step 9, so a fill always grows out of its own main beat.
struct Style
{
    std::vector<Palette> palettes;
    Choices variations;
    Choices fills;
    Choices intros;
    SoundStyle sounds;
};

const Style& techno();
const Style& house();
const Style& hipHop();
const Style& jungle();
const Style& breakbeat();
const Style& electro();
const Style& ukGarage();
const Style& acid();

// The style of a genre name of the table; throws for any other name.
const Style& styleOf(std::string_view genre);
} // namespace factory
