/*
 * Works out the package id, explicit folder and search folders from the launch arguments, looking
 * at the file system only to tell a path from a plain id.
 */
#include "Veltor.Game/Application/Launch/LaunchPackage.h"

#include <filesystem>
#include <system_error>

namespace Veltor {

namespace {

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    // Empty items are dropped, so "a,,b" gives a and b, and an empty text gives no items. The last
    // item sets start to size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

} // namespace

LaunchPackage LaunchPackage::Resolve(const LaunchArguments& arguments, std::string_view packageKey,
                                     std::string_view searchPathsKey, const std::string& defaultSearchPath) {
    LaunchPackage result;
    result.PackageId = arguments.GetValue(packageKey, "");
    std::error_code error;
    // A path would be cut off at an embedded NUL in the system call. With the error code, a failed
    // check does not throw and the text stays a plain id.
    if (!result.PackageId.empty() && result.PackageId.find('\0') == std::string::npos &&
        std::filesystem::exists(result.PackageId, error)) {
        std::filesystem::path path = std::filesystem::path(result.PackageId).lexically_normal();
        // A trailing separator leaves no final name: "packs/demo/" becomes "packs/demo", which
        // gives the id "demo".
        if (path.filename().empty()) path = path.parent_path();
        result.ExplicitPaths.push_back(path.string());
        result.PackageId = path.filename().string();
    }
    // A key given with an empty value means no search folders at all, not the default one.
    if (arguments.Contains(searchPathsKey))
        result.SearchPaths = SplitList(arguments.GetValue(searchPathsKey, ""));
    else
        result.SearchPaths = {defaultSearchPath};
    return result;
}

std::string StripRegistrationQuotes(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return std::string(value);
}

} // namespace Veltor
