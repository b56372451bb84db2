/*
 * Checks the factory preset table against each genre's rules: genre, name, tempo, shuffle, sound
 * list and grids, plus how each preset's four patterns relate. It also pins a few rows exactly and
 * compares the table written back as text with its committed file. genres lists the table as runs
 * of consecutive slots, so one shared slot counter walks them.
 */
#include "FactoryGrid.h"
#include "FactoryPresets.h"
#include "Instruments.h"
#include "SoundList.h"
#include "Writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace
{
// Every grid row has this many cells.
constexpr int steps = vx::Pattern::maxSteps;
constexpr std::size_t maxSoundListLength = 94;
constexpr int minNameLength = 8;
constexpr int maxNameLength = 17;
constexpr int maxShuffle = 5;
constexpr int maxTune = 24;

// Bit flags. Each genre combines them in Genre::idioms, and expectIdioms tests them one by one.
enum Idiom : unsigned
{
    fourOnTheFloor = 1,     // pattern 1's bass drum on every quarter
    backbeat = 2,           // snare or clap on steps 5 and 13
    syncopatedKick = 4,     // the bass drum leaves out at least one quarter
    ghostedSnare = 8,       // at least three snare hits, some of them soft
    accentedSixteenths = 16 // closed hats on at least 12 steps and an accent row
};

// rows is the number of consecutive table slots in the genre; both bpm bounds are inclusive.
struct Genre
{
    const char* name;
    int rows;
    int minBpm;
    int maxBpm;
    unsigned idioms;
};

// In table order.
const Genre genres[] = {
    { "TECHNO", 90, 125, 138, fourOnTheFloor },
    { "HOUSE", 90, 118, 126, fourOnTheFloor | backbeat },
    { "HIP HOP", 80, 84, 98, backbeat | syncopatedKick },
    { "JUNGLE", 70, 160, 176, backbeat | syncopatedKick | ghostedSnare },
    { "BREAKBEAT", 25, 126, 138, backbeat | syncopatedKick },
    { "ELECTRO", 20, 119, 130, backbeat | syncopatedKick },
    { "UK GARAGE", 15, 130, 135, backbeat | syncopatedKick },
    { "ACID", 10, 120, 128, fourOnTheFloor | accentedSixteenths },
};

// The only IDs a factory sound list may set. expectValidSounds also requires bd_decay and ch_decay
// to be among them.
const char* const soundIds[] = { "bd_tune",   "bd_attack", "bd_decay", "sd_tune", "sd_level",
                                 "sd_snappy", "cp_level",  "ch_decay", "oh_decay" };

// Grids are row-major, so row 2, step 3 is grid[2 * steps + 3].
char cell(const char* grid, int row, int step)
{
    return grid[row * steps + step];
}

// Any character other than '.' is a hit, strong or not.
bool hit(const char* grid, int row, int step)
{
    return cell(grid, row, step) != '.';
}

int hitsIn(const char* grid, int row)
{
    int n = 0;
    for (int s = 0; s < steps; ++s)
        n += hit(grid, row, s) ? 1 : 0;
    return n;
}

// Steps 0, 4, 8 and 12 are the four quarter notes of the bar.
bool onQuarters(const char* grid, int row)
{
    return hit(grid, row, 0) && hit(grid, row, 4) && hit(grid, row, 8) && hit(grid, row, 12);
}

void expectWellFormedGrid(const char* grid)
{
    // An ASSERT here ends only this helper, so the caller's loop over grids goes on.
    ASSERT_EQ(std::strlen(grid), static_cast<std::size_t>(vx::factoryGridLength));
    for (int r = 0; r < vx::numRows; ++r)
        for (int s = 0; s < steps; ++s)
        {
            const char c = cell(grid, r, s);
            SCOPED_TRACE("row " + std::to_string(r) + " step " + std::to_string(s + 1));
            // Only silence, normal, strong and '*' are allowed. 'X' must also be on an accentable
            // row other than the accent row, and '*' only on the snare row.
            EXPECT_NE(std::string_view(".xX*").find(c), std::string_view::npos) << c;
            if (c == 'X')
            {
                EXPECT_TRUE(r != vx::accentRow && vx::accentable[r]);
            }
            if (c == '*')
            {
                EXPECT_EQ(r, vx::SD);
            }
        }
}

void expectValidName(std::string_view name)
{
    EXPECT_GE(name.size(), static_cast<std::size_t>(minNameLength));
    EXPECT_LE(name.size(), static_cast<std::size_t>(maxNameLength));
    EXPECT_NE(name.front(), ' ');
    EXPECT_NE(name.back(), ' ');
    EXPECT_EQ(name.find("  "), std::string_view::npos);
    // isupper and isdigit get the char as unsigned char, because the C library functions need a
    // value in that range.
    for (const char c : name)
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
                    c == ' ')
            << c;
}

void expectValidSounds(std::string_view sounds)
{
    // A list may be at most 94 characters long and contain no spaces.
    EXPECT_LE(sounds.size(), maxSoundListLength);
    EXPECT_EQ(sounds.find(' '), std::string_view::npos);
    std::set<std::string_view> seen;
    for (const auto& setting : vx::parseSoundList(sounds))
    {
        SCOPED_TRACE(std::string(setting.id));
        EXPECT_NE(std::find(std::begin(soundIds), std::end(soundIds), setting.id), std::end(soundIds));
        // Values ending in _tune must lie within ±24; every other setting must lie in 0 to 1.
        const bool tune = setting.id.ends_with("_tune");
        EXPECT_GE(setting.value, tune ? -maxTune : 0.0f);
        EXPECT_LE(setting.value, tune ? maxTune : 1.0f);
        seen.insert(setting.id);
    }
    // One more '=' than ';' means every setting has a value and the list has no trailing ';'. The
    // first given row has six of one and five of the other, while a bare ID or a trailing ';'
    // fails.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), '='), std::count(sounds.begin(), sounds.end(), ';') + 1);
    EXPECT_TRUE(seen.contains("bd_decay"));
    EXPECT_TRUE(seen.contains("ch_decay"));
}

// Pattern 2 varies pattern 1, 3 is a fill that grows out of it, 4 an intro that opens with the crash.
void expectArrangement(const vx::FactoryPreset& p)
{
    const char* main = p.grids[0];
    const char* variation = p.grids[1];
    const char* fill = p.grids[2];
    const char* intro = p.grids[3];
    // The variation may change hats and percussion freely, but keeps most of the kick, snare and clap.
    int skeleton = 0;
    int kept = 0;
    for (const int r : { vx::BD, vx::SD, vx::CP })
        for (int step = 0; step < steps; ++step)
        {
            skeleton += hit(main, r, step) ? 1 : 0;
            kept += hit(main, r, step) && hit(variation, r, step) ? 1 : 0;
        }
    EXPECT_STRNE(variation, main);
    // Needs at least three quarters of the main beat's kick, snare and clap hits: of 8 such hits,
    // 6 must stay.
    EXPECT_GE(4 * kept, 3 * skeleton) << "the variation keeps too little of its main beat";
    EXPECT_STRNE(fill, main);
    // On every row, the first steps / 2 = 8 cells of the fill must match the main beat.
    for (int r = 0; r < vx::numRows; ++r)
        EXPECT_EQ(std::string_view(fill + r * steps, steps / 2), std::string_view(main + r * steps, steps / 2))
            << "the fill leaves the first half bar to its main beat, row " << r;
    // The fill must end with an accent on its last step, and the intro must have a crash on its
    // first.
    EXPECT_TRUE(hit(fill, vx::accentRow, steps - 1));
    EXPECT_TRUE(hit(intro, vx::CC, 0));
}

void expectIdioms(const vx::FactoryPreset& p, unsigned idioms)
{
    const char* main = p.grids[0];
    if (idioms & fourOnTheFloor)
    {
        EXPECT_TRUE(onQuarters(main, vx::BD)) << "four on the floor";
    }
    if (idioms & syncopatedKick)
    {
        EXPECT_FALSE(onQuarters(main, vx::BD)) << "a syncopated kick";
    }
    if (idioms & backbeat)
    {
        for (const int s : { 4, 12 })
            EXPECT_TRUE(hit(main, vx::SD, s) || hit(main, vx::CP, s)) << "backbeat on step " << s + 1;
    }
    if (idioms & ghostedSnare)
    {
        EXPECT_GE(hitsIn(main, vx::SD), 3);
        // At least one snare hit must be a normal 'x' rather than strong.
        EXPECT_NE(std::string_view(main + vx::SD * steps, steps).find('x'), std::string_view::npos);
    }
    if (idioms & accentedSixteenths)
    {
        // Needs closed hats on 12 or more of the 16 steps and at least one accent.
        EXPECT_GE(hitsIn(main, vx::CH), 12);
        EXPECT_GT(hitsIn(main, vx::accentRow), 0);
    }
}
} // namespace

// The genre counts add up to 90 + 90 + 80 + 70 + 25 + 20 + 15 + 10 = 400, and the last check needs
// exactly that many table rows.
TEST(FactoryTable, EveryRowKeepsTheRulesOfItsGenre)
{
    std::set<std::string_view> names;
    std::set<std::string_view> mainBeats;
    std::size_t row = 0;
    for (const auto& genre : genres)
    {
        for (int k = 0; k < genre.rows; ++k, ++row)
        {
            // Stops before indexing past a table that is shorter than the genres add up to.
            ASSERT_LT(row, vx::factoryPresets.size());
            const auto& p = vx::factoryPresets[row];
            SCOPED_TRACE("slot " + std::to_string(row + 1) + " " + p.name);
            EXPECT_STREQ(p.genre, genre.name);
            expectValidName(p.name);
            // Both sets hold string_views, so duplicates are caught by their text, not by their
            // pointer.
            EXPECT_TRUE(names.insert(p.name).second) << "name used twice";
            EXPECT_GE(p.bpm, genre.minBpm);
            EXPECT_LE(p.bpm, genre.maxBpm);
            EXPECT_GE(p.shuffle, 0);
            EXPECT_LE(p.shuffle, maxShuffle);
            expectValidSounds(p.sounds);
            for (const char* grid : p.grids)
                expectWellFormedGrid(grid);
            EXPECT_TRUE(mainBeats.insert(p.grids[0]).second) << "main beat used twice";
            expectArrangement(p);
            expectIdioms(p, genre.idioms);
        }
    }
    EXPECT_EQ(row, vx::factoryPresets.size());
}

TEST(FactoryTable, GivenRowsAreExact)
{
    // By the genre counts, slots 1 and 5 are techno, slot 91 is the first house row and slot 181
    // the first hip hop row.
    const auto& hangar = vx::factoryPresets[0];
    EXPECT_STREQ(hangar.name, "HANGAR 4AM");
    EXPECT_EQ(hangar.bpm, 138);
    EXPECT_EQ(hangar.shuffle, 0);
    EXPECT_STREQ(hangar.sounds, "bd_decay=0.44;bd_attack=0.66;bd_tune=1;ch_decay=0.44;sd_level=0.737;cp_level=0.688");
    EXPECT_STREQ(hangar.grids[0],
                 "X...X...X...X..x............x............x.x...x.................................x........x....."
                 "....x.......x...xxXxxxXxxxXxxxXx................................................................");
    EXPECT_STREQ(hangar.grids[1],
                 "X...X...X...X.xx............x............x.x...x.................................x........x....."
                 "..x.x....x..x..x.x.x.x...x.x.x.........x.......x................................................");
    EXPECT_STREQ(hangar.grids[2],
                 "X...X...X...X..................X.........x.......................................x........x....."
                 "....x.....xxxxxxxxXxxxXxxxXxxxXx...............................................................x");
    EXPECT_STREQ(hangar.grids[3],
                 "X..xX...X...X..x.x.x........x..x.........x.x...x...............X.................x........x....."
                 "....x.......x...xxXxxxXx........................x...............x.x.x.x.x.x.x.x.................");

    const auto& signal = vx::factoryPresets[4];
    EXPECT_STREQ(signal.name, "SIGNAL DRIVE");
    EXPECT_STREQ(signal.sounds, "bd_decay=0.53;bd_attack=0.61;bd_tune=-2;ch_decay=0.54");
    EXPECT_STREQ(signal.grids[2],
                 "X...X...X...X.............xxxxX*......................................................x...x..x.x"
                 "................x.xxx.x.x.xxx.x.......x........................................................x");

    const auto& backroom = vx::factoryPresets[90];
    EXPECT_STREQ(backroom.name, "BACKROOM SPIRIT");
    EXPECT_STREQ(backroom.sounds, "bd_decay=0.60;bd_attack=0.37;oh_decay=0.40;ch_decay=0.31");

    const auto& bronx = vx::factoryPresets[180];
    EXPECT_STREQ(bronx.name, "BRONX HEAD");
    EXPECT_EQ(bronx.bpm, 84);
    EXPECT_EQ(bronx.shuffle, 2);
    EXPECT_STREQ(bronx.sounds,
                 "bd_decay=0.84;bd_tune=0;sd_snappy=0.73;sd_tune=0;ch_decay=0.29;sd_level=0.566;cp_level=0.529");
    EXPECT_STREQ(bronx.grids[0],
                 "X.....x...x....x....X.......X.........................................................x.......x."
                 "....x.......x...x.x.x.x.x.x.x.x...............x.................................................");
}

// The build compiles the table from its committed text: written back, the table the plug-in plays is that text.
TEST(FactoryTable, IsItsCommittedText)
{
    std::ostringstream written;
    factory::writeTable(vx::factoryPresets, written);
    const auto compiled = written.str();
    std::ifstream file(VEXMOR_FACTORY_TEXT, std::ios::binary);
    ASSERT_TRUE(file) << VEXMOR_FACTORY_TEXT;
    const std::string committed(std::istreambuf_iterator<char>(file), {});
    if (compiled != committed)
    {
        // The four-iterator mismatch stops at the shorter string's end. The line reported is the
        // number of newlines before the first difference, plus one.
        const auto at = std::mismatch(compiled.begin(), compiled.end(), committed.begin(), committed.end()).first;
        FAIL() << "the compiled table differs from " << VEXMOR_FACTORY_TEXT << " at line "
               << std::count(compiled.begin(), at, '\n') + 1;
    }
}
