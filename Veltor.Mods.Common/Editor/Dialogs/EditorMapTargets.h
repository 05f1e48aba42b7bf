#pragma once

// What the map editor's save and new-map dialogs ask of the content's maps:
// the folders maps may be saved into, whether a save would replace a map
// the cache offers, and the identity saved maps are marked with. The
// content's map cache answers it (MapCacheTargets); tests give their own.
//
// Game thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ContentPackage;
}

namespace Veltor::Common {

class EditorMapTargets {
public:
    static constexpr std::string_view ArgumentName = "mapTargets";

    struct Folder {
        std::shared_ptr<ContentPackage> Package;
        // A MapClassification value.
        int32_t Classification = 0;
    };

    virtual ~EditorMapTargets() = default;

    // The map folders of the content, in its order.
    virtual std::vector<Folder> MapFolders() const = 0;
    // Whether an available map of the cache lives in the package of that
    // path (ordinal comparison of the package's name).
    virtual bool HasAvailableMapAt(std::string_view packagePath) const = 0;
    // The id the cache now gives for the map id (itself, or the newer map
    // that replaced it); none when it has none.
    virtual std::optional<std::string> CurrentMapId(std::string_view mapId) const = 0;
    virtual bool IsAvailable(std::string_view mapId) const = 0;
    // The content's package id, which saved maps name as the content they
    // need.
    virtual std::string ContentId() const = 0;
    // Tells the maps of a map just saved at the path (the package's name)
    // in place of the map of oldUid (none for a new map), so that it is
    // offered at once; nothing by default.
    virtual void MapSaved(const std::string& packagePath, const std::optional<std::string>& oldUid) const {
        (void)packagePath;
        (void)oldUid;
    }

protected:
    EditorMapTargets() = default;
    EditorMapTargets(const EditorMapTargets&) = default;
    EditorMapTargets& operator=(const EditorMapTargets&) = default;
};

} // namespace Veltor::Common
