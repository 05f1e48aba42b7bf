/*
 * Answers the map chooser from the map cache: some calls pass straight through, while facts,
 * deletion and the initial choice add rules of their own. FactsOf and Delete start from the
 * entry's map record and use PackagePath to find the file on disk, so a map outside a plain folder
 * gets no modification time and cannot be deleted. Delete checks the location before it touches
 * the file and changes the entry's status only after the deletion has succeeded.
 */
#include "Veltor.Mods.Common/UI/Maps/MapCacheChooserSource.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Content/Manifest/MapFolderPath.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapEntryStatus.h"
#include "Veltor.Game/Map/MapMetadata.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace Veltor::Common {

namespace MapCacheChooserSourceDetail {

// The map file's path when its folder is on disk; empty otherwise.
std::filesystem::path PackagePath(const MapEntry& map) {
    const auto* folder = dynamic_cast<const FolderPackage*>(map.ParentPackage().get());
    const std::string name = map.PackageName();
    // The cast gives null for a package that is not a folder, and an empty name would yield the
    // path of the folder itself, so both cases end in an empty path.
    if (folder == nullptr || name.empty()) return {};
    return std::filesystem::path(folder->Path()) / name;
}

} // namespace MapCacheChooserSourceDetail

std::vector<MapCacheEntry*> MapCacheChooserSource::Entries() { return cache_.Entries(); }

MapCacheEntry& MapCacheChooserSource::Get(const std::string& uid) { return cache_.GetEntry(uid); }

std::optional<std::string> MapCacheChooserSource::ChooseInitialMap(const std::optional<std::string>& uid,
                                                                   MtRandom& random) {
    // The cache uses an empty string for no map and the chooser an empty optional; the two are
    // translated here in both directions.
    std::string chosen = cache_.ChooseRandomMap(uid.value_or(std::string()), random);
    if (chosen.empty()) return std::nullopt;
    return chosen;
}

MapChoiceFacts MapCacheChooserSource::FactsOf(const MapCacheEntry& entry) {
    MapChoiceFacts facts;
    const MapEntry* map = entry.MapObject();
    if (map == nullptr) return facts;
    facts.Author = map->Author();
    facts.PlayerCount = map->PlayablePlayers();
    const std::filesystem::path path = MapCacheChooserSourceDetail::PackagePath(*map);
    std::error_code error;
    if (!path.empty()) {
        // The overload with an error code does not throw: when the time cannot be read,
        // ModifiedTime keeps its default and the map can still be listed. The file clock's epoch
        // is up to the library, so the time is moved to the system clock before its seconds are
        // counted.
        const auto written = std::filesystem::last_write_time(path, error);
        if (!error)
            facts.ModifiedTime = std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::file_clock::to_sys(written).time_since_epoch())
                                     .count();
    }
    return facts;
}

bool MapCacheChooserSource::RemoteSearchAllowed() { return settings_.AllowDownloading; }

void MapCacheChooserSource::QueryRemoteDetails(const std::vector<std::string>& uids) {
    if (!uids.empty()) cache_.QueryDetails(uids);
}

void MapCacheChooserSource::Delete(MapCacheEntry& entry) {
    MapEntry* map = entry.MapObject();
    if (map == nullptr) throw InvalidOperationError(fmt::format("The map {} has no record to delete.", entry.Uid()));
    const std::filesystem::path path = MapCacheChooserSourceDetail::PackagePath(*map);
    bool inside = false;
    if (!path.empty())
        for (const auto& [package, classification] : cache_.MapFolders()) {
            const auto* folder = dynamic_cast<const FolderPackage*>(package.get());
            // One folder must meet all four conditions: it is of the user's class, lies on disk,
            // is the very package the map came from, and contains the path. An empty path skips
            // the loop and is refused below.
            if (classification == UserClassification && folder != nullptr && package == map->ParentPackage() &&
                MapFolderPath::IsInside(path, folder->Path())) {
                inside = true;
                break;
            }
        }
    if (!inside)
        throw InvalidOperationError(
            fmt::format("The map {} is not in one of the user's map folders and is not deleted.", entry.Uid()));
    try {
        map->Delete();
    } catch (...) {
        // The record marks itself gone before it deletes: a file that stays
        // keeps its map available.
        map->Metadata()->SetStatus(MapEntryStatus::Available);
        throw;
    }
    // Reached only after a successful deletion. The chooser's local tabs list available maps only,
    // so their next refresh drops this one.
    entry.SetStatus(MapEntryDetails::UnknownStatus);
}

void MapCacheChooserSource::LoadPreview(MapCacheEntry& entry) {
    if (cache_.PreviewMode() && entry.LacksPreview()) cache_.EnqueuePreview(entry);
}

void MapCacheChooserSource::RunAfterDelay(int32_t milliseconds, std::function<void()> action) {
    QueueAfterDelay(milliseconds, std::move(action));
}

std::vector<std::string> MapCacheChooserSource::UnreadableMaps() { return cache_.UnreadableMaps(); }

} // namespace Veltor::Common
