/*
 * Validates a host's roots and paths while the members are being initialised, then applies the
 * option pairs to the launch arguments.
 */
#include "Veltor.Game/Content/HostOptions/LaunchOptions.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor {

namespace {

std::string CheckedRoot(std::string root, const char* parameter) {
    // Trimming serves the test only; a root with spaces around it is returned with them.
    if (TrimWhiteSpace(root).empty()) throw ArgumentError("A package root must not be empty or blank.", parameter);
    return root;
}

std::vector<std::string> CheckedList(std::vector<std::string> paths, const char* parameter) {
    // An empty list passes, and the first blank entry ends the check: "a" followed by " " reports
    // index 1.
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (TrimWhiteSpace(paths[i]).empty())
            throw ArgumentError(fmt::format("The path at index {} is empty or blank.", i), parameter);
    return paths;
}

} // namespace

// Members are initialised in declaration order, so with several bad arguments the first root is
// reported before the second, then the search paths, then the package paths.
LaunchOptions::LaunchOptions(std::string firstRoot, std::string secondRoot, std::vector<std::string> searchPaths,
                             std::vector<std::string> packagePaths, const OptionTable& options)
    : firstRoot_(CheckedRoot(std::move(firstRoot), "firstRoot")),
      secondRoot_(CheckedRoot(std::move(secondRoot), "secondRoot")),
      searchPaths_(CheckedList(std::move(searchPaths), "searchPaths")),
      packagePaths_(CheckedList(std::move(packagePaths), "packagePaths")) {
    // The host's options over the defaults (which set nothing).
    for (const auto& [key, value] : options) arguments_.Set(key, value);
}

} // namespace Veltor
