#pragma once

// Where a host's content lives and how it is launched: the two package
// roots (the engine's and the data directory), the folders searched for
// installed packages, explicit package folders, and the launch arguments
// (the host's option pairs). Immutable once made.

#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <string>
#include <vector>

namespace Veltor {

class LaunchOptions {
public:
    using OptionTable = OrderedMap<std::string, std::string>;

    // ArgumentError (naming the parameter) for a root that is empty or only
    // white space and for a list with such an entry.
    LaunchOptions(std::string firstRoot, std::string secondRoot, std::vector<std::string> searchPaths,
                  std::vector<std::string> packagePaths, const OptionTable& options);

    // The engine root and the data root.
    const std::string& FirstRoot() const noexcept { return firstRoot_; }
    const std::string& SecondRoot() const noexcept { return secondRoot_; }
    const std::vector<std::string>& SearchPaths() const noexcept { return searchPaths_; }
    const std::vector<std::string>& PackagePaths() const noexcept { return packagePaths_; }

    // A fresh copy of the launch arguments on every call.
    LaunchArguments ToArguments() const { return arguments_.Clone(); }

private:
    LaunchArguments arguments_;
    std::string firstRoot_;
    std::string secondRoot_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> packagePaths_;
};

} // namespace Veltor
