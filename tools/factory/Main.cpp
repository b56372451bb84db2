// Writes the factory preset table, then tells how it sounds: factory_generator <output.cpp>

#include "Compose.h"
#include "Report.h"
#include "Writer.h"

#include <exception>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: factory_generator <output.cpp>\n";
        return 2;
    }
    try
    {
        const auto table = factory::composeTable();
        std::ofstream out(argv[1], std::ios::binary);
        factory::writeTable(table.presets, out);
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
