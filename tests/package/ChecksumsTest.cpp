/*
 * Reads SHA256SUMS as pairs of hash and file name. It then checks that its names, the package
 * files named by dist, and the files actually in the folder (besides the sums file) are the same
 * set, and that sha256sum verifies every listed file.
 */
#include "Dist.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

TEST(Release, ChecksumsListEveryPackageAndVerify)
{
    ASSERT_TRUE(std::filesystem::exists(dist::folder / "SHA256SUMS")) << "make the packages with scripts/package.sh";
    std::set<std::string> listed;
    std::istringstream sums(slurp(dist::folder / "SHA256SUMS"));
    for (std::string sum, name; sums >> sum >> name;)
        listed.insert(name);
    std::set<std::string> packages;
    for (const auto& file : { dist::debianPackage, dist::linuxArchive, dist::windowsInstaller, dist::windowsZip })
        packages.insert(file.filename().string());
    EXPECT_EQ(listed, packages);
    std::set<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(dist::folder))
        if (entry.path().filename() != "SHA256SUMS")
            written.insert(entry.path().filename().string());
    EXPECT_EQ(written, packages);

    // Run from inside the folder because the listed names are bare file names; --strict also fails
    // on a badly formatted line.
    const auto r = runProgram("sh", "-c 'cd " + quoted(dist::folder) + " && sha256sum -c --strict SHA256SUMS'");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}
