/*
 * Turns a main beat into numbers a genre can be told by, and tests how well those numbers sort the
 * bank's presets into the genres they were written for. genreFeatures gives three shares for each
 * of the nine parts (27 values), then the strong-hit share, the scaled shuffle and the three
 * timbre shares, 32 values in all. nearestGenres standardises each feature over all presets and
 * sums each genre's members once. It then takes a preset's own values back out of its genre's sum
 * before measuring, and print only reads the Confusion it returns. Every feature vector must have
 * the first one's length.
 */
#include "NearestGenre.h"

#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <stdexcept>

namespace factory
{
namespace
{
constexpr int steps = 16;
constexpr int stepsPerBeat = 4;
constexpr int maxShuffle = 6;

// The parts a listener follows, each one or more rows that play alike; the accents are heard as a part of their own.
const std::vector<std::vector<int>> parts { { vx::BD }, { vx::SD }, { vx::CP }, { vx::LT, vx::MT, vx::HT }, { vx::RS },
                                            { vx::CH }, { vx::OH }, { vx::RC }, { vx::accentRow } };

// The grid is row-major, sixteen characters to a row, and any character other than '.' is a hit;
// row 2, step 5 reads character 37.
bool hit(std::string_view grid, int row, int step)
{
    return grid[static_cast<std::size_t>(row * steps + step)] != '.';
}

// Only 'X' and '*' count as strong, so every strong step is also a hit.
bool strong(std::string_view grid, int row, int step)
{
    const char c = grid[static_cast<std::size_t>(row * steps + step)];
    return c == 'X' || c == '*';
}

// Where a step sits in the beat: on the quarter, on the off-beat eighth, or on a sixteenth between them.
int placeOf(int step)
{
    // Step 8 gives 0 (a quarter), step 6 gives 1 (the off-beat eighth), and steps 5 and 7 give 2.
    const int inBeat = step % stepsPerBeat;
    return inBeat == 0 ? 0 : inBeat == 2 ? 1 : 2;
}

constexpr int places = 3;
// Of a bar's 16 steps, 4 fall on each of the first two places and 8 on the third, so each share
// runs from 0 to 1.
constexpr double stepsAtPlace[places] = { 4.0, 4.0, 8.0 };
} // namespace

std::vector<double> genreFeatures(std::string_view grid, int shuffle, const Timbre& timbre)
{
    std::vector<double> f;
    for (const auto& rows : parts)
    {
        double at[places] = {};
        // A step counts once for a part however many of its rows hit, so hits on LT and HT at one
        // step add 1, not 2.
        for (int s = 0; s < steps; ++s)
            if (std::any_of(rows.begin(), rows.end(), [&](int r) { return hit(grid, r, s); }))
                at[placeOf(s)] += 1.0;
        for (int p = 0; p < places; ++p)
            f.push_back(at[p] / stepsAtPlace[p]);
    }
    double hits = 0.0;
    double strongHits = 0.0;
    for (int s = 0; s < steps; ++s)
    {
        // Rows below vx::SD and the accent row itself are left out of the strong share.
        for (int r = vx::SD; r < vx::accentRow; ++r)
        {
            hits += hit(grid, r, s) ? 1.0 : 0.0;
            strongHits += strong(grid, r, s) ? 1.0 : 0.0;
        }
    }
    // With no hits in those rows the share is 0 rather than a division by zero.
    f.push_back(hits > 0.0 ? strongHits / hits : 0.0);
    // Shuffle 3 gives 0.5, and 6 gives 1.
    f.push_back(static_cast<double>(shuffle) / maxShuffle);
    f.push_back(timbre.lowShare);
    f.push_back(timbre.brightShare);
    f.push_back(timbre.ringShare);
    return f;
}

int Confusion::placed() const
{
    int n = 0;
    // The diagonal: presets heard as the genre they were written for.
    for (std::size_t g = 0; g < table.size(); ++g)
        n += table[g][g];
    return n;
}

double Confusion::share() const
{
    // An empty Confusion gives 0.
    return written.empty() ? 0.0 : static_cast<double>(placed()) / static_cast<double>(written.size());
}

Confusion nearestGenres(const std::vector<std::string>& genreOfPreset, const std::vector<std::vector<double>>& features)
{
    if (genreOfPreset.size() != features.size() || features.empty())
        throw std::invalid_argument("a genre for every preset's features");
    const std::size_t n = features.size();
    const std::size_t dims = features.front().size();

    Confusion c;
    // Genres are numbered in the order they first appear, and a repeated name reuses its index.
    for (const auto& g : genreOfPreset)
    {
        auto found = std::find(c.genres.begin(), c.genres.end(), g);
        if (found == c.genres.end())
            found = c.genres.insert(c.genres.end(), g);
        c.written.push_back(static_cast<int>(found - c.genres.begin()));
    }
    const std::size_t genres = c.genres.size();

    // Every feature in units of its spread over the bank, so that none counts for more by its scale alone.
    std::vector<std::vector<double>> z(n, std::vector<double>(dims));
    for (std::size_t d = 0; d < dims; ++d)
    {
        double mean = 0.0;
        for (const auto& f : features)
            mean += f[d];
        mean /= static_cast<double>(n);
        double variance = 0.0;
        for (const auto& f : features)
            variance += (f[d] - mean) * (f[d] - mean);
        // The spread divides by n, not n - 1; a feature equal in every preset gets spread 0 and z
        // 0, so it adds nothing to any distance.
        const double spread = std::sqrt(variance / static_cast<double>(n));
        for (std::size_t i = 0; i < n; ++i)
            z[i][d] = spread > 0.0 ? (features[i][d] - mean) / spread : 0.0;
    }

    // Per-genre sums of z and member counts, kept so that each leave-one-out centre below costs
    // one subtraction per feature.
    std::vector<std::vector<double>> sums(genres, std::vector<double>(dims, 0.0));
    std::vector<int> members(genres, 0);
    for (std::size_t i = 0; i < n; ++i)
    {
        const auto g = static_cast<std::size_t>(c.written[i]);
        ++members[g];
        for (std::size_t d = 0; d < dims; ++d)
            sums[g][d] += z[i][d];
    }

    c.table.assign(genres, std::vector<int>(genres, 0));
    for (std::size_t i = 0; i < n; ++i)
    {
        const auto own = static_cast<std::size_t>(c.written[i]);
        int nearest = -1;
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t g = 0; g < genres; ++g)
        {
            // Leave the preset out of its own genre's centre.
            const int count = members[g] - (g == own ? 1 : 0);
            // A genre whose only preset is this one has no centre left and is skipped.
            if (count == 0)
                continue;
            double distance = 0.0;
            for (std::size_t d = 0; d < dims; ++d)
            {
                // For example, with an own genre of 3 presets summing to 3.0 on a feature and this
                // preset at 1.0, the centre is (3.0 - 1.0) / 2 = 1.0.
                const double centre = (sums[g][d] - (g == own ? z[i][d] : 0.0)) / count;
                // The squared distance is enough, since only the order of the distances matters.
                distance += (z[i][d] - centre) * (z[i][d] - centre);
            }
            // The comparison is strictly less, so on a tie the genre that appeared first wins.
            if (distance < best)
            {
                best = distance;
                nearest = static_cast<int>(g);
            }
        }
        c.heard.push_back(nearest);
        // Rows of the table are the written genre, columns the heard one.
        ++c.table[own][static_cast<std::size_t>(nearest)];
    }
    return c;
}

void print(const Confusion& c, std::ostream& out)
{
    constexpr int nameWidth = 10;
    constexpr int cellWidth = 6;
    constexpr int shortName = 5;
    // Column heads are the genre names cut to five characters.
    out << std::setw(nameWidth) << "heard as:";
    for (const auto& g : c.genres)
        out << std::setw(cellWidth) << g.substr(0, shortName);
    out << std::setw(cellWidth + 2) << "right"
        << "\n";
    for (std::size_t w = 0; w < c.genres.size(); ++w)
    {
        out << std::setw(nameWidth) << c.genres[w];
        int all = 0;
        for (std::size_t h = 0; h < c.genres.size(); ++h)
        {
            out << std::setw(cellWidth) << c.table[w][h];
            all += c.table[w][h];
        }
        // Each row ends with its diagonal count over the row's total, for example 7/9.
        out << std::setw(cellWidth) << c.table[w][w] << "/" << all << "\n";
    }
    out << "nearest genre right for " << c.placed() << " of " << c.written.size() << " presets (" << std::fixed
        << std::setprecision(1) << 100.0 * c.share() << " %)\n";
}
} // namespace factory
