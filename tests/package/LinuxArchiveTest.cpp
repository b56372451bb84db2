// The Linux archive as a user meets it: unpacked, its install.sh run into a home folder that already holds other
// plug-ins and programs, the bundle playing from where hosts look, and everything it put removed again.
#include "Dist.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
// Every file under a folder, relative to it.
std::set<std::string> filesUnder(const fs::path& folder)
{
    // Directories are skipped, so a folder left empty does not change the set; paths are relative
    // to the folder, so only what lies inside it is compared.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

bool executable(const fs::path& file)
{
    // Zero-initialised; a failed stat, such as for a missing file, gives false, and only the
    // owner's execute bit is checked.
    struct stat s
    {
    };
    return stat(file.c_str(), &s) == 0 && (s.st_mode & S_IXUSR) != 0;
}
} // namespace

TEST(LinuxArchive, InstallsWhereHostsLookAndUninstallsEveryFileItPut)
{
    ASSERT_TRUE(fs::exists(dist::linuxArchive)) << "make the packages with scripts/package.sh";
    TempDir dir;
    auto r = runProgram("tar", "-xzf " + quoted(dist::linuxArchive) + " -C " + quoted(dir.path));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The archive unpacks into a folder named after the version and platform.
    const auto unpacked = dir.path / ("Vexmor-" + dist::version + "-linux-x86_64");
    ASSERT_TRUE(fs::exists(unpacked / "README.txt"));

    // A home with another plug-in and another program, which must come through both runs untouched.
    const auto home = dir.path / "home";
    fs::create_directories(home / ".vst3/Other.vst3");
    fs::create_directories(home / ".local/bin");
    std::ofstream(home / ".vst3/Other.vst3/other.so") << "another plug-in";
    std::ofstream(home / ".local/bin/other") << "another program";
    // Snapshot of the home before installing, compared again after uninstalling.
    const auto before = filesUnder(home);

    // XDG_DATA_HOME is unset and HOME points at the scratch home, so the install goes only by this
    // home, where the checks below look under .local/share; the same command with --uninstall
    // undoes it.
    const std::string install = "-u XDG_DATA_HOME HOME=" + quoted(home) + " " + quoted(unpacked / "install.sh");
    r = runProgram("env", install);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    for (const char* file : { ".vst3/Vexmor.vst3/Contents/x86_64-linux/Vexmor.so", ".lv2/Vexmor.lv2/manifest.ttl",
                              ".lv2/Vexmor.lv2/libVexmor.so", ".local/share/icons/hicolor/256x256/apps/vexmor.png",
                              ".local/share/man/man1/vexmor-export.1.gz", ".local/share/doc/vexmor/LICENSE",
                              ".local/share/doc/vexmor/manual.html" })
        EXPECT_TRUE(fs::exists(home / file)) << file;
    for (const char* program : { ".local/bin/vexmor", ".local/bin/vexmor-export" })
        EXPECT_TRUE(executable(home / program)) << program;
    // The menu entry's Exec line must be the quoted absolute path of the program in this home.
    EXPECT_NE(slurp(home / ".local/share/applications/vexmor.desktop")
                  .find("\nExec=\"" + (home / ".local/bin/vexmor").string() + "\"\n"),
              std::string::npos)
        << "the menu entry starts the installed app";

    const auto out = dir.path / "installed.wav";
    const auto render = dist::renderSlot1(home / ".vst3/Vexmor.vst3", out);
    ASSERT_EQ(render.exitCode, 0) << render.err;
    // The bundle copied into the home must render the same bytes as the build tree's bundle.
    EXPECT_EQ(slurp(out), dist::buildTreeRender(dir.path)) << "the installed bundle plays otherwise";
    r = runProgram((home / ".local/bin/vexmor-export").string(), "--version");
    EXPECT_EQ(r.out, "vexmor-export " + dist::version + "\n") << r.err;

    r = runProgram("env", install + " --uninstall");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // The other plug-in and program remain, and no file of the install stays; empty bundle
    // folders, which filesUnder skips, are checked next.
    EXPECT_EQ(filesUnder(home), before);
    EXPECT_FALSE(fs::exists(home / ".vst3/Vexmor.vst3"));
    EXPECT_FALSE(fs::exists(home / ".lv2/Vexmor.lv2"));
}
