/*
 * Supplies the base command's lookup with the manifest's FileList05 and the map's SectionNode3.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Rules/SectionEntryCommandB.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Map/GridMap.h"

namespace Veltor::Common {

const ManifestFilesSelector& SectionEntryCommandB::FilesSelector() const {
    // Built on the first call and kept, since a reference to it is returned.
    static const ManifestFilesSelector selector =
        [](const ContentManifest& manifest) -> const std::vector<std::string>& { return manifest.FileList05(); };
    return selector;
}

const MapOverridesSelector& SectionEntryCommandB::OverridesSelector() const {
    static const MapOverridesSelector selector = [](const GridMap& map) -> const TextNode* {
        // The pointer leads into the map and holds only while the map lives.
        return map.SectionNode3 ? &*map.SectionNode3 : nullptr;
    };
    return selector;
}

} // namespace Veltor::Common
