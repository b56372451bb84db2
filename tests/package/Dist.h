#pragma once

#include "HostRunner.h"

#include <filesystem>
#include <string>

// The release packages that scripts/package.sh wrote, and what the tests of them share.
namespace dist
{
inline const std::filesystem::path folder = VEXMOR_DIST_DIR;
inline const std::string version = VEXMOR_VERSION;
inline const std::filesystem::path debianPackage = folder / ("vexmor_" + version + "_amd64.deb");
inline const std::filesystem::path linuxArchive = folder / ("Vexmor-" + version + "-linux-x86_64.tar.gz");
inline const std::filesystem::path windowsInstaller = folder / ("Vexmor-" + version + "-windows-x64-setup.exe");
inline const std::filesystem::path windowsZip = folder / ("Vexmor-" + version + "-windows-x64.zip");

// What the host plays through a bundle for the comparisons: factory slot 1 for two bars on the host's transport.
inline const std::string slot1 = " --program 0 --sync daw --bpm machine --play-from 0 --bars 2";

// Renders slot 1 through the VST3 bundle at the given path with this machine's host into out.
inline HostResult renderSlot1(const std::filesystem::path& bundle, const std::filesystem::path& out)
{
    return runHost("render " + quoted(bundle) + slot1 + " --out " + quoted(out));
}

// The build tree's render of slot 1 (written into the scratch folder), which every installed bundle of this machine
// must reproduce bit for bit.
inline std::string buildTreeRender(const std::filesystem::path& scratch)
{
    const auto out = scratch / "build-tree.wav";
    const auto r = renderSlot1(bundlePath(), out);
    return r.exitCode == 0 ? slurp(out) : std::string();
}
} // namespace dist
