#include "HostRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace
{
// The names in a shared object's dynamic symbol table that it defines, as the dynamic linker sees them.
std::set<std::string> exportsOf(const std::string& binary)
{
    std::set<std::string> names;
    const std::string command = "nm -D --defined-only --format=posix \"" + binary + "\"";
    FILE* nm = popen(command.c_str(), "r");
    if (nm == nullptr)
        return names;
    char line[4096];
    while (std::fgets(line, sizeof line, nm) != nullptr)
    {
        const std::string text(line);
        names.insert(text.substr(0, text.find(' ')));
    }
    pclose(nm);
    return names;
}
} // namespace

TEST(Exports, PluginBinariesExportOnlyTheirFormatsEntryPoints)
{
    EXPECT_EQ(exportsOf(VEXMOR_VST3_BINARY_PATH),
              (std::set<std::string> { "GetPluginFactory", "ModuleEntry", "ModuleExit" }));
    EXPECT_EQ(exportsOf(VEXMOR_LV2_BINARY_PATH), (std::set<std::string> { "lv2_descriptor", "lv2ui_descriptor" }));
}
