// The Windows installer as a user meets it, under Wine in a Wine prefix of its own: installed silently, the
// bundle where every Windows DAW scans, played from there by the Windows host, registered in Add/Remove Programs,
// and uninstalled silently without a trace.
#include "Dist.h"
#include "UnderWine.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace
{
const fs::path windowsHost = VEXMOR_WINDOWS_BUILD "/tools/host/vexmor_host_artefacts/Release/vexmor_host.exe";
const std::string uninstallKey = R"("HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vexmor")";

// The registry value of the uninstall entry as Windows' reg tool shows it, empty when there is none.
std::string uninstallValue(const fs::path& prefix, const std::string& name)
{
    const auto r = runUnderWine(prefix, "reg query " + uninstallKey + " /v " + name);
    const auto type = r.out.find("REG_");
    if (r.exitCode != 0 || type == std::string::npos)
        return {};
    const auto value = r.out.find_first_not_of(' ', r.out.find(' ', type));
    return r.out.substr(value, r.out.find_first_of("\r\n", value) - value);
}
} // namespace

TEST(WindowsInstaller, InstallsPlaysAndUninstallsSilently)
{
    ASSERT_TRUE(fs::exists(dist::windowsInstaller)) << "make the packages with scripts/package.sh";
    TempDir dir;
    const auto prefix = dir.path / "wine";
    // Without the .NET and browser runtimes Wine would offer to fetch, and without menu entries on this desktop
    // for the shortcuts the installer makes.
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml,winemenubuilder.exe=d", 1);
    auto r = runUnderWine(prefix, "wineboot --init");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    waitForWine(prefix);

    r = runUnderWine(prefix, quoted(dist::windowsInstaller) + " /S");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    waitForWine(prefix);
    const auto programFiles = prefix / "drive_c/Program Files";
    const auto bundle = programFiles / "Common Files/VST3/Vexmor.vst3";
    const auto app = programFiles / "Quillfen/Vexmor";
    const auto shortcut = prefix / "drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vexmor/Vexmor.lnk";
    EXPECT_TRUE(fs::exists(bundle / "Contents/x86_64-win/Vexmor.vst3"));
    for (const char* file : { "Vexmor.exe", "LICENSE.txt", "VT323-OFL.txt", "manual.html", "uninstall.exe" })
        EXPECT_TRUE(fs::exists(app / file)) << file;
    EXPECT_TRUE(fs::exists(shortcut));
    EXPECT_TRUE(fs::exists(shortcut.parent_path() / "Vexmor manual.lnk"));

    EXPECT_EQ(uninstallValue(prefix, "DisplayName"), "Vexmor");
    EXPECT_EQ(uninstallValue(prefix, "DisplayVersion"), dist::version);
    EXPECT_EQ(uninstallValue(prefix, "Publisher"), "Quillfen");
    EXPECT_NE(uninstallValue(prefix, "EstimatedSize"), "");
    EXPECT_NE(uninstallValue(prefix, "UninstallString").find(R"(C:\Program Files\Quillfen\Vexmor\uninstall.exe)"),
              std::string::npos);

    const auto linuxWav = dir.path / "linux.wav";
    const auto windowsWav = dir.path / "windows.wav";
    r = dist::renderSlot1(bundlePath(), linuxWav);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = runUnderWine(prefix, quoted(windowsHost) + R"( render "C:\Program Files\Common Files\VST3\Vexmor.vst3")" +
                                 dist::slot1 + " --out " + windowsPath(windowsWav));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    expectSameRender(readWav(windowsWav), readWav(linuxWav));

    // The uninstaller hands over to a copy of itself and returns; the copy does the work.
    r = runUnderWine(prefix, quoted(app / "uninstall.exe") + " /S");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    waitForWine(prefix);
    EXPECT_FALSE(fs::exists(bundle));
    EXPECT_FALSE(fs::exists(programFiles / "Quillfen"));
    EXPECT_FALSE(fs::exists(shortcut.parent_path()));
    EXPECT_EQ(uninstallValue(prefix, "DisplayName"), "");
}
