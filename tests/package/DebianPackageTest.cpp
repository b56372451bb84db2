// The Debian package as a user meets it: what it holds, what lintian says of it, its bundle playing where it
// unpacks, and installing and removing it on this machine.
#include "Dist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
bool installed(const std::string& package)
{
    return runProgram("dpkg-query", "-W -f='${db:Status-Status}' " + package).out == "installed";
}

// Removes the package at the end of the test, whatever happened in it; scripts/test.sh --package checks again
// after the run, for a test that was killed.
struct RemovedAtExit
{
    ~RemovedAtExit() { runProgram("dpkg", "--purge vexmor"); }
};
} // namespace

TEST(DebianPackage, HoldsWhatAUserNeedsWhereTheSystemLooks)
{
    ASSERT_TRUE(fs::exists(dist::debianPackage)) << "make the packages with scripts/package.sh";
    const auto contents = runProgram("dpkg-deb", "--contents " + quoted(dist::debianPackage));
    ASSERT_EQ(contents.exitCode, 0) << contents.err;
    std::set<std::string> paths;
    for (const auto& line : linesOf(contents.out))
    {
        // "-rw-r--r-- root/root  4367 2026-12-14 20:53 ./usr/share/doc/vexmor/LICENSE"
        const auto path = line.substr(line.find(" ./") + 2);
        EXPECT_TRUE(path == "/" || path.rfind("/usr/", 0) == 0) << path << " lies outside /usr";
        EXPECT_EQ(line.substr(0, line.find(' ', 11)).substr(11), "root/root") << path;
        paths.insert(path);
    }
    for (const char* path :
         { "/usr/lib/vst3/Vexmor.vst3/Contents/x86_64-linux/Vexmor.so",
           "/usr/lib/vst3/Vexmor.vst3/Contents/Resources/VT323-OFL.txt", "/usr/lib/lv2/Vexmor.lv2/libVexmor.so",
           "/usr/lib/lv2/Vexmor.lv2/manifest.ttl", "/usr/lib/lv2/Vexmor.lv2/dsp.ttl", "/usr/bin/vexmor",
           "/usr/bin/vexmor-export", "/usr/share/applications/vexmor.desktop",
           "/usr/share/icons/hicolor/48x48/apps/vexmor.png", "/usr/share/icons/hicolor/128x128/apps/vexmor.png",
           "/usr/share/icons/hicolor/256x256/apps/vexmor.png", "/usr/share/man/man1/vexmor.1.gz",
           "/usr/share/man/man1/vexmor-export.1.gz", "/usr/share/doc/vexmor/copyright",
           "/usr/share/doc/vexmor/changelog.gz", "/usr/share/doc/vexmor/LICENSE", "/usr/share/doc/vexmor/VT323-OFL.txt",
           "/usr/share/doc/vexmor/CHANGELOG.md", "/usr/share/doc/vexmor/manual.html" })
        EXPECT_TRUE(paths.count(path)) << path;

    const auto field = [](const char* name)
    {
        auto value = runProgram("dpkg-deb", "--field " + quoted(dist::debianPackage) + " " + name).out;
        return value.substr(0, value.find_last_not_of('\n') + 1);
    };
    EXPECT_EQ(field("Package"), "vexmor");
    EXPECT_EQ(field("Version"), dist::version);
    EXPECT_EQ(field("Architecture"), "amd64");
    // What the binaries link, as dpkg-shlibdeps found it, and the X11 libraries the framework opens at run time.
    for (const char* dependency : { "libc6 (>=", "libstdc++6 (>=", "libfreetype6", "libasound2", "libx11-6" })
        EXPECT_NE(field("Depends").find(dependency), std::string::npos) << dependency;
}

TEST(DebianPackage, LintianFindsNoError)
{
    ASSERT_TRUE(fs::exists(dist::debianPackage)) << "make the packages with scripts/package.sh";
    const auto r = runProgram("lintian", quoted(dist::debianPackage));
    for (const auto& line : linesOf(r.out))
        EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
    // Lintian fails on an error tag, or when it cannot read the package.
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(DebianPackage, UnpackedBundlePlaysAsTheBuildTreesBundle)
{
    TempDir dir;
    const auto root = dir.path / "root";
    const auto r = runProgram("dpkg", "-x " + quoted(dist::debianPackage) + " " + quoted(root));
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const auto out = dir.path / "unpacked.wav";
    const auto render = dist::renderSlot1(root / "usr/lib/vst3/Vexmor.vst3", out);
    ASSERT_EQ(render.exitCode, 0) << render.err;
    EXPECT_EQ(slurp(out), dist::buildTreeRender(dir.path)) << "the packaged bundle plays otherwise";
}

// Installed with dpkg where every DAW of the machine finds it, then removed: no file of it stays behind.
TEST(DebianPackage, InstallsAndRemovesWithoutATrace)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "installing a package needs root";
    if (installed("vexmor"))
        GTEST_SKIP() << "vexmor is installed on this machine already; the test leaves that installation alone";
    const RemovedAtExit removed;

    auto r = runProgram("dpkg", "--install " + quoted(dist::debianPackage));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    ASSERT_TRUE(installed("vexmor"));

    const auto info = runHost("info /usr/lib/vst3/Vexmor.vst3");
    EXPECT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("version: " + dist::version + "\n"), std::string::npos) << info.out;
    r = runProgram("/usr/bin/vexmor-export", "--version");
    EXPECT_EQ(r.out, "vexmor-export " + dist::version + "\n") << r.err;

    r = runProgram("dpkg", "--listfiles vexmor");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto listed = linesOf(r.out);
    std::vector<std::string> files;
    std::copy_if(listed.begin(), listed.end(), std::back_inserter(files),
                 [](const std::string& p) { return !fs::is_directory(p); });
    EXPECT_GE(files.size(), 18u);

    r = runProgram("dpkg", "--remove vexmor");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_FALSE(installed("vexmor"));
    for (const auto& path : listed)
    {
        // A folder stays only where something else still lives in it (/usr/bin, the icon theme's folders).
        std::error_code ignored;
        const bool stays = fs::is_directory(path) && !fs::is_empty(path, ignored);
        const bool ours = std::find(files.begin(), files.end(), path) != files.end();
        EXPECT_TRUE(!fs::exists(path) || (stays && !ours)) << path << " is left behind";
    }
    EXPECT_FALSE(fs::exists("/usr/lib/vst3/Vexmor.vst3"));
    EXPECT_FALSE(fs::exists("/usr/share/doc/vexmor"));
}
