#include "Veltor.Mods.Yarv2/StorageFiles/Platform/PlatformPathPrefix.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Platform/NativeLayoutTable.h"

namespace Veltor::Yarv2 {

const PathPrefixTable& PathPrefixTable::Current() {
    static const PathPrefixTable table;
    return table;
}

std::string AddPlatformPathPrefix(std::string_view path) {
    if (!ConfirmApplePlatform()) return std::string(path);
    return AddPlatformPathPrefix(path, PathPrefixTable::Current());
}

std::string AddPlatformPathPrefix(std::string_view path, const PathPrefixTable& table) {
    for (const std::string& directory : table.Directories) {
        if (directory.empty()) continue;
        const bool whole = path == directory;
        const bool below = !table.Separator.empty() && path.starts_with(directory) &&
                           path.substr(directory.size()).starts_with(table.Separator);
        if (whole || below) return table.Prefix + std::string(path);
    }
    return std::string(path);
}

} // namespace Veltor::Yarv2
