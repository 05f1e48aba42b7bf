#pragma once

// What the launch arguments say about the package to run: its id, the
// explicit package folders (the package argument may name a folder, whose
// final name is then the id) and the folders searched for packages.

#include "Veltor.Game/Settings/LaunchArguments.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

struct LaunchPackage {
    std::string PackageId;
    std::vector<std::string> ExplicitPaths;
    std::vector<std::string> SearchPaths;

    // packageKey names the id or folder, searchPathsKey the search folders
    // (separated by ','); without it, defaultSearchPath alone.
    static LaunchPackage Resolve(const LaunchArguments& arguments, std::string_view packageKey,
                                 std::string_view searchPathsKey, const std::string& defaultSearchPath);
};

// A registration value without one pair of surrounding double quotes (a
// value of at least two characters that begins and ends with one); any
// other value as it is.
std::string StripRegistrationQuotes(std::string_view value);

} // namespace Veltor
