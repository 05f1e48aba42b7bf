/*
 * Loads a whole rules section, merges it and picks one entry out of the result. The manifest names
 * the files in both cases; a map path changes where they are read from and adds the map's
 * overrides. The arguments are checked before anything is loaded.
 */
#include "Veltor.Mods.Common/Migration/FindMergedRulesEntry.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/TextMerge.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapFileView.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Migration/MapPackageAtPath.h"

#include <memory>

namespace Veltor::Common {

std::optional<TextEntry> FindMergedRulesEntry(ContentContext& content, std::string_view entryName,
                                              const ManifestFilesSelector& files, const MapOverridesSelector& overrides,
                                              std::optional<std::string_view> mapPath) {
    if (!files) throw ArgumentNullError("files");
    // The overrides selector is called only for a map, so it may be empty without a path.
    if (mapPath.has_value() && !overrides) throw ArgumentNullError("overrides");
    const ContentManifest* manifest = content.Manifest();
    if (manifest == nullptr) throw ObjectDisposedError("the content package");

    std::unique_ptr<GridMap> map;
    if (mapPath.has_value()) map = GridMap::Load(content, RequireMapPackageAtPath(*mapPath, content.FileSystem()));

    const std::vector<std::string>& names = files(*manifest);
    std::vector<TextEntry> merged;
    if (map != nullptr) {
        // The view refers to the map, which has to stay alive through the merge.
        const MapFileView mapFiles(*map);
        merged = LoadAndMergeTextFiles(mapFiles, names, overrides(*map));
    } else {
        const ContentFileSystem* fileSystem = content.FileSystem();
        if (fileSystem == nullptr) throw ObjectDisposedError("the content's file system");
        merged = LoadAndMergeTextFiles(*fileSystem, names);
    }
    // Entries without a key are passed over. The match can be moved out because the merged list is
    // local.
    for (TextEntry& entry : merged)
        if (entry.Key() && entry.Key().View() == entryName) return std::move(entry);
    return std::nullopt;
}

} // namespace Veltor::Common
