/*
 * Writes a report on a composed table. The presets are turned into the plug-in's preset rows and
 * surveyed together with the table's heard results. Three sections follow, every number with one
 * decimal: loudness by genre around the bank median, patterns the limiter reduces past the bound,
 * and the nearest-genre confusion table. The rows hold pointers into strings kept in Rows and in
 * the table, so both must outlive the survey.
 */
#include "Report.h"

#include "Survey.h"

#include <algorithm>
#include <iomanip>

namespace factory
{
namespace
{
// The most limiting a pattern may need.
constexpr double maxReductionDb = 1.0;
// In pattern order, so index k names pattern k of every preset.
const char* const patternNames[] = { "main beats", "variations", "fills", "intros" };

// The composed table as the plug-in's rows, pointing into texts that live as long as it does.
class Rows
{
public:
    explicit Rows(const std::vector<Preset>& table)
    {
        // Reserving first keeps texts from reallocating while rows are added; a reallocation would
        // move the strings and could leave the c_str pointers already stored in rows dangling.
        texts.reserve(table.size());
        for (const auto& p : table)
        {
            auto& t = texts.emplace_back();
            for (int k = 0; k < patternsPerPreset; ++k)
                t[static_cast<std::size_t>(k)] = p.grids[static_cast<std::size_t>(k)].text();
            // The name and sound list pointers go into the table's own strings, so the table must
            // outlive these rows.
            rows.push_back({ p.entry.name.c_str(),
                             p.entry.genre,
                             p.entry.bpm,
                             p.entry.shuffle,
                             p.sounds.c_str(),
                             { t[0].c_str(), t[1].c_str(), t[2].c_str(), t[3].c_str() } });
        }
    }

    const std::vector<vx::FactoryPreset>& presets() const { return rows; }

private:
    std::vector<std::array<std::string, patternsPerPreset>> texts;
    std::vector<vx::FactoryPreset> rows;
};
} // namespace

void report(const Table& table, std::ostream& out)
{
    const Rows rows(table.presets);
    const auto& presets = rows.presets();
    const Survey s = survey(presets, table.heard);
    out << std::fixed << std::setprecision(1);

    out << "Loudness of the main beats (RMS of four bars, dBFS): bank median " << s.bankMedian << "\n";
    for (const auto& [genre, genreMedian] : s.genreMedians)
    {
        // Both bounds start at 0, so the printed range always takes in the genre median itself:
        // offsets of -0.8 and -0.3 print as -0.8 to +0.0.
        double lowest = 0.0;
        double highest = 0.0;
        for (std::size_t i = 0; i < presets.size(); ++i)
            if (genre == presets[i].genre)
            {
                lowest = std::min(lowest, s.offMedian(i, genre));
                highest = std::max(highest, s.offMedian(i, genre));
            }
        out << "  " << std::setw(10) << genre << " median " << genreMedian << ", presets " << lowest << " to +"
            << highest << " dB from it\n";
    }

    out << "Patterns limited by more than " << maxReductionDb << " dB:\n";
    for (int k = 0; k < patternsPerPreset; ++k)
    {
        int over = 0;
        double deepest = 0.0;
        std::size_t deepestAt = 0;
        for (std::size_t i = 0; i < presets.size(); ++i)
        {
            const double r = s.heard[i][static_cast<std::size_t>(k)].reductionDb;
            // Only reductions strictly above the bound are counted. The deepest is printed only
            // when some are, with a one-based slot, and the first preset wins a tie.
            over += r > maxReductionDb ? 1 : 0;
            if (r > deepest)
            {
                deepest = r;
                deepestAt = i;
            }
        }
        out << "  " << std::setw(10) << patternNames[k] << " " << over;
        if (over > 0)
            out << ", the deepest " << deepest << " dB (slot " << deepestAt + 1 << " " << presets[deepestAt].name
                << ")";
        out << "\n";
    }

    out << "Nearest genre, leave-one-out, by rhythm, accents, swing and sound:\n";
    print(s.genres, out);
}
} // namespace factory
