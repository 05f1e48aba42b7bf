/*
 * Answers the editor's questions from the live map cache at each call, keeping only the content id
 * as its own copy. After a save, MapSaved finds the folder that directly holds the file and
 * installs the map, and RetireReplaced then looks for an older entry at the same path.
 */
#include "Veltor.Mods.Common/Editor/Dialogs/MapCacheTargets.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Map/MapEntryStatus.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Support/Errors.h"

#include <filesystem>
#include <utility>

namespace Veltor::Common {

std::shared_ptr<EditorMapTargets> MapCacheTargets::ForContent(ContentContext* content) {
    // A null content also ends as a null cache, so the content is dereferenced below only when it
    // exists.
    auto* cache = content != nullptr ? dynamic_cast<MapCache*>(content->MapCache()) : nullptr;
    if (cache == nullptr) return nullptr;
    return std::make_shared<MapCacheTargets>(*cache, content->PackageId());
}

std::vector<EditorMapTargets::Folder> MapCacheTargets::MapFolders() const {
    std::vector<Folder> folders;
    for (const auto& [package, classification] : cache_.MapFolders())
        folders.push_back(Folder{package, classification});
    return folders;
}

// Names are compared as written, without the path normalising that MapSaved does: "maps/./a" and
// "maps/a" count as different here.
bool MapCacheTargets::HasAvailableMapAt(std::string_view packagePath) const {
    for (MapCacheEntry* entry : cache_.Entries()) {
        const std::shared_ptr<const MapEntryDetails> details = entry->Details();
        if (details == nullptr || details->Status != MapEntryDetails::AvailableStatus) continue;
        if (details->Package != nullptr && details->Package->Name() == packagePath) return true;
    }
    return false;
}

std::optional<std::string> MapCacheTargets::CurrentMapId(std::string_view mapId) const {
    try {
        return cache_.ChooseInitialMap(mapId);
    } catch (const NullReferenceError&) {
        // An entry without details has no successor to offer.
        return std::nullopt;
    }
}

// An id without a status in the cache is reported as not available.
bool MapCacheTargets::IsAvailable(std::string_view mapId) const {
    const std::optional<int32_t> status = cache_.StatusSnapshot(mapId);
    return status.has_value() && *status == MapEntryDetails::AvailableStatus;
}

void MapCacheTargets::MapSaved(const std::string& packagePath, const std::optional<std::string>& oldUid) const {
    // Normalising lets differently spelled paths meet: "maps/x/../a" becomes "maps/a", with parent
    // "maps" and file name "a".
    const std::filesystem::path saved = std::filesystem::path(packagePath).lexically_normal();
    for (const auto& [package, classification] : cache_.MapFolders()) {
        const auto* folder = dynamic_cast<const FolderPackage*>(package.get());
        if (folder == nullptr) continue;
        // Only the immediate parent counts, so a file in a subfolder of a map folder does not
        // match that folder.
        if (std::filesystem::path(folder->Path()).lexically_normal() != saved.parent_path()) continue;
        // Installing comes first because RetireReplaced needs to find the new entry beside the old
        // one.
        cache_.InstallMap(saved.filename().string(), package, classification, 0, oldUid);
        if (oldUid.has_value()) RetireReplaced(saved, *oldUid);
        return;
    }
}

// Retires the old entry only if another uid stands at the same path. With entries A (oldUid) and B
// there, A is retired; with A alone, as after a save that kept its uid, nothing changes. The whole
// list is scanned before deciding, so the order of the entries does not matter.
void MapCacheTargets::RetireReplaced(const std::filesystem::path& saved, const std::string& oldUid) const {
    MapCacheEntry* old = nullptr;
    bool replaced = false;
    for (MapCacheEntry* entry : cache_.Entries()) {
        const std::shared_ptr<const MapEntryDetails> details = entry->Details();
        if (details == nullptr || details->Package == nullptr) continue;
        if (std::filesystem::path(details->Package->Name()).lexically_normal() != saved) continue;
        if (entry->Uid() == oldUid)
            old = entry;
        else
            replaced = true;
    }
    // The entry's details and its map entry both say so (the map entry
    // is invalidated along with them).
    if (old != nullptr && replaced) old->SetStatus(static_cast<int32_t>(MapEntryStatus::Unavailable));
}

} // namespace Veltor::Common
