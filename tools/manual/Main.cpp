// Writes the manual's generated reference pages into a folder: reference-keys.md and reference-parameters.md.
#include "References.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace
{
bool write(const std::filesystem::path& file, const std::string& text)
{
    // Binary mode writes each "\n" exactly as generated, with no newline translation.
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    // Checked after close, so a failed open, write or final flush all count as failure.
    if (out.good())
        return true;
    std::cerr << "manual_reference: cannot write " << file.string() << '\n';
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: manual_reference FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // A failure here is ignored; it surfaces as a failed write below.
    std::filesystem::create_directories(folder, error);
    // The && skips the parameter page once the keys page fails.
    const bool ok = write(folder / "reference-keys.md", vx::manual::keyReference()) &&
                    write(folder / "reference-parameters.md", vx::manual::parameterReference());
    return ok ? 0 : 1;
}
