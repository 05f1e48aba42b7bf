#pragma once

// The rewrite that puts a fixed prefix in front of paths below a few
// system directories, on the platforms whose file system shows those
// directories under another name. Linux has no such directories: its table
// is empty and every path comes back unchanged.

#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

struct PathPrefixTable {
    // Each is matched as the whole path or as its start followed by
    // Separator; the first match in this order wins.
    std::vector<std::string> Directories;
    std::string Separator;
    std::string Prefix;

    // The running platform's table: empty everywhere but on Apple platforms,
    // which this tree does not build for.
    static const PathPrefixTable& Current();
};

// The path with the current table's prefix when it lies in one of the
// table's directories, on Apple platforms; otherwise the path itself.
std::string AddPlatformPathPrefix(std::string_view path);
// The same rewrite through the given table, whatever the platform.
std::string AddPlatformPathPrefix(std::string_view path, const PathPrefixTable& table);

} // namespace Veltor::Yarv2
