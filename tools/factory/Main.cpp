// Writes the factory preset table's text, then tells how it sounds: factory_generator <FactoryPresets.txt>

#include "Compose.h"
#include "Report.h"
#include "Writer.h"

#include <exception>
#include <fstream>
#include <iostream>

namespace
{
// The composed presets as rows of the plug-in's table, pointing into the presets and the grids' texts.
void writeComposed(const std::vector<factory::Preset>& presets, std::ostream& out)
{
    std::vector<std::array<std::string, factory::patternsPerPreset>> gridTexts;
    std::vector<vx::FactoryPreset> rows;
    gridTexts.reserve(presets.size());
    for (const auto& p : presets)
    {
        auto& texts = gridTexts.emplace_back();
        vx::FactoryPreset row {
            p.entry.name.c_str(), p.entry.genre, p.entry.bpm, p.entry.shuffle, p.sounds.c_str(), {}
        };
        for (std::size_t k = 0; k < texts.size(); ++k)
        {
            texts[k] = p.grids[k].text();
            row.grids[k] = texts[k].c_str();
        }
        rows.push_back(row);
    }
    factory::writeTable(rows, out);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: factory_generator <FactoryPresets.txt>\n";
        return 2;
    }
    try
    {
        const auto table = factory::composeTable();
        std::ofstream out(argv[1], std::ios::binary);
        writeComposed(table.presets, out);
        out.close();
        if (!out)
        {
            std::cerr << "factory_generator: cannot write " << argv[1] << "\n";
            return 1;
        }
        factory::report(table, std::cout);
    }
    catch (const std::exception& e)
    {
        std::cerr << "factory_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
