/*
 * Runs over the map folders of the cache, opens the packages whose names pass the optional
 * pattern, loads each map and hands it to the function for the chosen mode. ResaveMap and
 * UnpackMap only save, while PackMap also deletes the source folder and so needs the container.
 * Run owns the opened package and disposes of it after each map, also when an exception ends the
 * run.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapRepackCommand.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Content/Zip/WritableZipPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapNamePattern.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace Veltor::Common {

namespace {

enum class RepackMode { Resave, Unpack, Pack };

// Compares the word exactly; for none, the validation refuses the arguments and Run throws.
std::optional<RepackMode> RepackModeOf(std::string_view word) {
    if (word == MapRepackCommand::ResaveMode) return RepackMode::Resave;
    if (word == MapRepackCommand::UnpackMode) return RepackMode::Unpack;
    if (word == MapRepackCommand::PackMode) return RepackMode::Pack;
    return std::nullopt;
}

void ResaveMap(GridMap& map, const std::shared_ptr<ContentPackage>& package) {
    // The cast shares ownership with the package, so the map is saved into the very package it was
    // loaded from.
    auto writable = std::dynamic_pointer_cast<WritableContentPackage>(package);
    if (writable == nullptr)
        throw InvalidCastError(fmt::format("The map package '{}' cannot be written.", package->Name()));
    map.Save(writable);
}

void UnpackMap(GridMap& map, const std::shared_ptr<ContentPackage>& package) {
    const auto* zip = dynamic_cast<const WritableZipPackage*>(package.get());
    if (zip == nullptr) return;
    const std::string zipPath = zip->Path().string();
    // "maps/a.zip" becomes the folder "maps/a". Without the extension there is no folder name to
    // derive, and the map is skipped.
    if (!zipPath.ends_with(MapRepackCommand::PackageExtension)) return;
    const std::string folder = zipPath.substr(0, zipPath.size() - MapRepackCommand::PackageExtension.size());
    map.Save(std::make_shared<FolderPackage>(folder));
}

// The order protects the map: check that the zip name is free, save, commit, close, read back,
// compare, and only then delete the folder. An exception at any step before the last leaves the
// folder in place.
void PackMap(UtilityContext& context, GridMap& map, const std::shared_ptr<ContentPackage>& package,
             WritableContentPackage& container, const std::string& name) {
    const auto* folder = dynamic_cast<const FolderPackage*>(package.get());
    if (folder == nullptr) return;
    const std::filesystem::path zipPath = folder->Path() + std::string(MapRepackCommand::PackageExtension);
    std::error_code error;
    // symlink_status does not follow links, so even a link whose target is gone counts as an
    // existing file and is not written over.
    const auto status = std::filesystem::symlink_status(zipPath, error);
    // A missing file is the expected case, though it may be reported as an error. Any other error
    // leaves open whether a zip is there, so packing stops.
    if (error && error != std::errc::no_such_file_or_directory)
        throw IoError(fmt::format("Cannot tell whether '{}' exists: {}", zipPath.string(), error.message()));
    if (std::filesystem::exists(status)) {
        context.WriteLine(fmt::format("'{}' exists already; the map '{}' is not packed.", zipPath.string(), name));
        return;
    }
    auto zip = std::make_shared<WritableZipPackage>(zipPath, true);
    map.Save(zip);
    zip->Commit();
    zip->Dispose();
    // The folder goes only when the zip on disk holds what was saved.
    auto reopened = std::make_shared<WritableZipPackage>(zipPath, false);
    const std::string uid = GridMap::ComputeUid(*reopened);
    reopened->Dispose();
    // A map without an identifier counts as a mismatch, since nothing would prove the zip
    // complete.
    if (!map.Uid.has_value() || uid != *map.Uid)
        throw ContentError(fmt::format("The packed map '{}' does not read back as saved; the folder '{}' is kept.",
                                       zipPath.string(), folder->Path()));
    package->Dispose();
    // The package is closed before the container deletes its folder. Run disposes of the same
    // package again afterwards, so Dispose has to bear a second call.
    container.Delete(name);
}

} // namespace

bool MapRepackCommand::ValidateArguments(std::span<const std::string> arguments) const {
    if (arguments.size() < 2 || !RepackModeOf(arguments[1]).has_value()) return false;
    // Built only for its exception: a bad pattern is reported before any map is touched. Run
    // compiles its own copy.
    if (arguments.size() >= 3) MapNamePattern pattern(arguments[2]);
    return true;
}

int MapRepackCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    std::unique_ptr<MapNamePattern> pattern;
    if (arguments.size() >= 3) pattern = std::make_unique<MapNamePattern>(arguments[2]);
    const std::optional<RepackMode> mode = RepackModeOf(arguments[1]);
    if (!mode.has_value()) throw ArgumentError(fmt::format("'{}' is no repack mode.", arguments[1]), "arguments");
    context.Publish();
    ContentContext& content = context.Content();
    // The cast also gives null when the content has no cache, so one check covers both cases.
    auto* cache = dynamic_cast<MapCache*>(content.MapCache());
    if (cache == nullptr) throw InvalidOperationError("The content has no map cache to list its maps.");

    for (const auto& [container, classification] : cache->MapFolders()) {
        (void)classification;
        // Listed before any change: packing and unpacking add to the folder.
        const std::vector<std::string> names = container->Contents();
        for (const std::string& name : names) {
            if (pattern != nullptr && !pattern->Matches(name)) continue;
            std::shared_ptr<ContentPackage> package = container->OpenPackage(name, content.FileSystem());
            // A name in the folder that does not open as a package is passed over.
            if (package == nullptr) continue;
            try {
                std::unique_ptr<GridMap> map = GridMap::Load(content, package);
                switch (*mode) {
                case RepackMode::Resave: ResaveMap(*map, package); break;
                case RepackMode::Unpack: UnpackMap(*map, package); break;
                case RepackMode::Pack:
                    // Packing ends with a deletion in the container, so maps in a container that
                    // cannot be written are left alone without a message.
                    if (auto* writable = dynamic_cast<WritableContentPackage*>(container.get()))
                        PackMap(context, *map, package, *writable, name);
                    break;
                }
            } catch (...) {
                package->Dispose();
                throw;
            }
            package->Dispose();
        }
    }
    return 0;
}

} // namespace Veltor::Common
