#pragma once

// Which system the engine runs on and where its folders are: the program's
// own folder (binary directory), the engine's folder (engine directory) and
// four data directories. Each is worked out once, on first use, unless the
// host fixes it before (launch arguments, or the package roots a mobile host
// registers); after that it never changes. Every directory handed out ends
// with '/'.
//
// On Linux (kind 3) the user directory is $XDG_CONFIG_HOME/veltor/ (or
// ~/.config/veltor/), the older user directory ~/.veltor/, the system
// directory /usr/share/veltor/. The support directory, where the engine
// writes, is <engine directory>Support/ when that exists (a portable
// install), else the first existing of the user and older user directories,
// else the user directory.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class PackageRootsObserver;

enum class PlatformKind : int32_t {
    Windows = 1,
    MacOS = 2,
    Unix = 3,   // Linux and every other Unix
    Mobile = 4, // only ever set by the mobile host
};

// "Windows", "MacOS", "Unix", "Mobile", or the number of any other value.
std::string PlatformKindName(PlatformKind kind);

class PlatformPaths {
public:
    // Kinds for GetDirectory; any other value gives the support directory.
    static constexpr int32_t SystemDirectoryKind = 0;
    static constexpr int32_t UserDirectoryKind = 1;
    static constexpr int32_t OlderUserDirectoryKind = 2;
    static constexpr int32_t SupportDirectoryKind = 3;

    // The override when one is set, else the detected kind.
    static PlatformKind CurrentPlatform();
    // Takes effect on the next query; may be called at any time.
    static void SetPlatformOverride(PlatformKind kind);
    static bool IsPlatformKind4() { return CurrentPlatform() == PlatformKind::Mobile; }
    // The downscale factor the world pass starts its search at. Only one
    // class of slow mobile device starts at 2; every desktop system at 1.
    static int32_t QueryRendererMode() { return 1; }

    static std::string GetDirectory(int32_t kind);
    static std::string DefaultSupportDirectory() { return GetDirectory(SupportDirectoryKind); }
    // The binary directory unless fixed earlier.
    static std::string EngineDirectory();
    // The folder of the running program.
    static std::string BinaryDirectory();

    // Fixes the support directory (an existing directory) before the
    // directories are settled: InvalidOperationError once they are,
    // DirectoryNotFoundError when there is no directory at the path.
    static void SetSupportDirectoryOverride(std::string_view path);
    // Fixes the engine directory before it is settled; a relative path is
    // taken relative to the binary directory. Errors as above.
    static void SetEngineDirectoryOverride(std::string_view path);
    // Fixes the engine directory to `engineRoot` and all four data
    // directories to `dataRoot`. Calling it again with the same roots is
    // harmless; roots that contradict settled directories raise
    // InvalidOperationError. ArgumentError for a blank root or one holding
    // NUL, DirectoryNotFoundError for one that is not a directory.
    static void RegisterPackageRoots(std::string_view engineRoot, std::string_view dataRoot);
    static void SetPackageRootsObserver(std::shared_ptr<PackageRootsObserver> observer);

    // What the set-up reads of the process, for tests: the environment
    // variables (HOME, XDG_CONFIG_HOME, ...), the binary directory and the
    // OS release file. Nothing is read from the real process while one is
    // installed.
    struct TestEnvironment {
        std::map<std::string, std::string, std::less<>> Variables;
        std::string BinaryDirectory;
        std::string OsReleaseFile;
    };
    // Forgets every settled directory, the platform override and the
    // observer, and reads the given environment from now on (the real
    // process when none is given). Only tests call this.
    static void ResetForTesting(std::optional<TestEnvironment> environment = std::nullopt);
};

// Expands a leading directory token of a configured path (spaces and tabs
// around it are dropped): "^SupportDir", "^EngineDir" and "^BinDir" alone
// give the directory; followed by '/' and more, the directory and the rest.
// Any other path comes back trimmed.
std::string ResolveDirectoryTokens(std::string_view path);

// The compiler and standard library the engine was built with.
std::string DescribeRuntimeEnvironment();

// The operating system's name and version for logs and reports, with the
// desktop session on Linux.
std::string DescribeOperatingSystem();

} // namespace Veltor
