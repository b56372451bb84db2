// The Windows build, checked from this machine: what its binaries export and import, and the Windows host with the
// Windows bundle under Wine against this build's host and bundle.
#include "UnderWine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace
{
const std::string windowsBundle = VEXMOR_WINDOWS_BUILD "/source/Vexmor_artefacts/Release/VST3/Vexmor.vst3";
const std::string windowsBundleBinary = windowsBundle + "/Contents/x86_64-win/Vexmor.vst3";
const std::string windowsStandalone = VEXMOR_WINDOWS_BUILD "/source/Vexmor_artefacts/Release/Standalone/Vexmor.exe";
const std::string windowsHost = VEXMOR_WINDOWS_BUILD "/tools/host/vexmor_host_artefacts/Release/vexmor_host.exe";

// The lines of `objdump -p` on a Windows binary: its headers, export table and import tables.
std::vector<std::string> objdump(const std::string& binary)
{
    std::vector<std::string> lines;
    FILE* pipe = popen(("x86_64-w64-mingw32-objdump -p \"" + binary + "\"").c_str(), "r");
    if (pipe == nullptr)
        return lines;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
    {
        std::string line(buffer);
        line.erase(line.find_last_not_of("\r\n") + 1);
        lines.push_back(line);
    }
    pclose(pipe);
    return lines;
}

// The names in a DLL's export table: the lines "[   n] name" after its heading, up to a blank line.
std::set<std::string> exportsOf(const std::string& binary)
{
    std::set<std::string> names;
    bool inside = false;
    for (const auto& line : objdump(binary))
        if (line.find("[Ordinal/Name Pointer] Table") != std::string::npos)
            inside = true;
        else if (inside && line.empty())
            inside = false;
        else if (inside)
            names.insert(line.substr(line.find(']') + 2));
    return names;
}

// The DLLs a Windows binary imports, at load time or delayed, in lower case.
std::set<std::string> importsOf(const std::string& binary)
{
    std::set<std::string> names;
    for (const auto& line : objdump(binary))
        if (const auto at = line.find("DLL Name: "); at != std::string::npos)
        {
            std::string name = line.substr(at + 10);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            names.insert(name);
        }
    return names;
}

// The Windows host under Wine, in the build's own Wine prefix.
HostResult runWindowsHost(const std::string& arguments)
{
    return runUnderWine(VEXMOR_WINE_PREFIX, "\"" + windowsHost + "\" " + arguments);
}
} // namespace

TEST(Windows, BundleExportsOnlyTheModulesEntryPoints)
{
    ASSERT_TRUE(fs::exists(windowsBundleBinary)) << "build it with scripts/build-windows.sh";
    EXPECT_EQ(exportsOf(windowsBundleBinary), (std::set<std::string> { "GetPluginFactory", "InitDll", "ExitDll" }));
}

TEST(Windows, BinariesNeedOnlyDllsThatWindowsShips)
{
    // Windows' own DLLs; the compiler's runtime is linked into every binary.
    const std::set<std::string> system {
        "advapi32.dll", "comdlg32.dll", "dxgi.dll",    "gdi32.dll",    "imm32.dll",  "kernel32.dll", "msvcrt.dll",
        "ole32.dll",    "oleaut32.dll", "shell32.dll", "shlwapi.dll",  "user32.dll", "version.dll",  "wininet.dll",
        "winmm.dll",    "ws2_32.dll",   "wsock32.dll", "winspool.drv", "rpcrt4.dll", "opengl32.dll"
    };
    for (const auto& binary : { windowsBundleBinary, windowsStandalone, windowsHost })
    {
        const auto imports = importsOf(binary);
        EXPECT_TRUE(imports.count("kernel32.dll")) << binary << " has no import table";
        for (const auto& dll : imports)
            EXPECT_TRUE(system.count(dll)) << binary << " needs " << dll;
    }
}

TEST(Windows, RenderUnderWineMatchesThisMachinesRender)
{
    TempDir dir;
    const std::string slot1 = " --program 0 --sync daw --bpm machine --play-from 0 --bars 2";
    const auto linuxWav = dir.path / "linux.wav";
    const auto windowsWav = dir.path / "windows.wav";
    auto r = runHost("render \"" + bundlePath() + "\"" + slot1 + " --out " + quoted(linuxWav));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = runWindowsHost("render " + windowsPath(windowsBundle) + slot1 + " --out " + windowsPath(windowsWav));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;

    const Wav linux = readWav(linuxWav);
    EXPECT_GE(hitsOf(linux, 0).size(), 8u) << "two bars of slot 1 play at least a hit a beat";
    expectSameRender(readWav(windowsWav), linux);
}

TEST(Windows, StateCrossesBetweenWindowsAndThisMachine)
{
    TempDir dir;
    // Slot 5, so that the state differs from a fresh instance's.
    const auto linuxState = dir.path / "linux.state";
    const auto linuxXml = dir.path / "linux.xml";
    auto r = runHost("render \"" + bundlePath() + "\" --program 4 --samples 1 --out " + quoted(dir.path / "a.wav") +
                     " --save-state " + quoted(linuxState) + " --save-state-xml " + quoted(linuxXml));
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // Windows restores what this machine wrote and writes the same document and state back.
    const auto windowsState = dir.path / "windows.state";
    const auto windowsXml = dir.path / "windows.xml";
    r = runWindowsHost("render " + windowsPath(windowsBundle) + " --state " + windowsPath(linuxState) +
                       " --samples 1 --out " + windowsPath(dir.path / "b.wav") + " --save-state " +
                       windowsPath(windowsState) + " --save-state-xml " + windowsPath(windowsXml));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(slurp(windowsXml), slurp(linuxXml));

    // And this machine restores what Windows wrote.
    const auto backXml = dir.path / "back.xml";
    r = runHost("render \"" + bundlePath() + "\" --state " + quoted(windowsState) + " --samples 1 --out " +
                quoted(dir.path / "c.wav") + " --save-state-xml " + quoted(backXml));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(slurp(backXml), slurp(linuxXml));
}
