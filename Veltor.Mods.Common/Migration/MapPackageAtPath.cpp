/*
 * Opens a map package by handing a folder package the right folder and a name inside it; the
 * Require form turns a null result into an error.
 */
#include "Veltor.Mods.Common/Migration/MapPackageAtPath.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

namespace Veltor::Common {

std::shared_ptr<ContentPackage> OpenMapPackageAtPath(std::string_view path, ContentFileSystem* fileSystem) {
    const std::filesystem::path given(path);
    if (given.is_absolute()) {
        const std::filesystem::path parent = given.parent_path();
        // The error_code overload reports a failed lookup as false instead of throwing. A path
        // ending in a slash, such as /maps/arena/, has an empty filename and opens nothing, while
        // /maps/arena looks up arena in /maps.
        std::error_code error;
        // FolderPackage would create a missing folder.
        if (!std::filesystem::is_directory(parent, error) || given.filename().empty()) return nullptr;
        return FolderPackage(parent.string()).OpenPackage(given.filename().string(), fileSystem);
    }
    return FolderPackage(PlatformPaths::EngineDirectory()).OpenPackage(path, fileSystem);
}

std::shared_ptr<ContentPackage> RequireMapPackageAtPath(std::string_view path, ContentFileSystem* fileSystem) {
    std::shared_ptr<ContentPackage> package = OpenMapPackageAtPath(path, fileSystem);
    if (package == nullptr) throw ContentError(fmt::format("No map package opens at '{}'.", path));
    return package;
}

} // namespace Veltor::Common
