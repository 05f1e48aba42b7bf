#pragma once

// The map editor's save targets as the content's map cache holds them. The
// cache must outlive the object.

#include "Veltor.Mods.Common/Editor/Dialogs/EditorMapTargets.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Veltor {
class ContentContext;
class MapCache;
} // namespace Veltor

namespace Veltor::Common {

class MapCacheTargets final : public EditorMapTargets {
public:
    MapCacheTargets(MapCache& cache, std::string contentId) : cache_(cache), contentId_(std::move(contentId)) {}

    // The targets of the content's map cache under its package id; null
    // without content or without a map cache of the engine's kind. The
    // windows that open the save dialog hold them for its life.
    static std::shared_ptr<EditorMapTargets> ForContent(ContentContext* content);

    std::vector<Folder> MapFolders() const override;
    bool HasAvailableMapAt(std::string_view packagePath) const override;
    // The cache's choice for the id: itself when available, else the map
    // that replaced it; none when the chain ends nowhere or the cache knows
    // no details of it.
    std::optional<std::string> CurrentMapId(std::string_view mapId) const override;
    bool IsAvailable(std::string_view mapId) const override;
    std::string ContentId() const override { return contentId_; }
    // Installs the map in the cache from the map folder that holds the
    // path, with that folder's classification; nothing for a path outside
    // every map folder. The entry of oldUid at the same path, when the map
    // came under a new uid, is no longer available: its file holds the new
    // map now, and a chooser would offer the old one beside it (opened in
    // the editor and saved, it would write the old map over the new).
    void MapSaved(const std::string& packagePath, const std::optional<std::string>& oldUid) const override;

private:
    void RetireReplaced(const std::filesystem::path& saved, const std::string& oldUid) const;

    MapCache& cache_;
    std::string contentId_;
};

} // namespace Veltor::Common
