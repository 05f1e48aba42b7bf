#pragma once

#include <string_view>

namespace Veltor {

// Told about each PlatformPaths::RegisterPackageRoots call, with the two
// roots as they were normalised (absolute, ending with '/'). The last two
// calls run while the directory lock is held: they must not block on other
// threads that use PlatformPaths.
class PackageRootsObserver {
public:
    virtual ~PackageRootsObserver() = default;

    // Before anything is checked or settled.
    virtual void OnRegistering(std::string_view engineRoot, std::string_view dataRoot) = 0;
    // After the engine directory is settled (or found settled already).
    virtual void OnEngineDirectorySettled(std::string_view engineRoot, std::string_view dataRoot) = 0;
    // After the data directories are settled (or found settled already).
    virtual void OnDataDirectoriesSettled(std::string_view engineRoot, std::string_view dataRoot) = 0;
};

} // namespace Veltor
