/*
 * Supplies the base command's lookup with the manifest's FileList04 and the map's SectionNode1.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Rules/SectionEntryCommandA.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Map/GridMap.h"

namespace Veltor::Common {

const ManifestFilesSelector& SectionEntryCommandA::FilesSelector() const {
    // Static because the caller receives a reference, which must outlive this call.
    static const ManifestFilesSelector selector =
        [](const ContentManifest& manifest) -> const std::vector<std::string>& { return manifest.FileList04(); };
    return selector;
}

const MapOverridesSelector& SectionEntryCommandA::OverridesSelector() const {
    static const MapOverridesSelector selector = [](const GridMap& map) -> const TextNode* {
        // Null tells the lookup that the map has no such section.
        return map.SectionNode1 ? &*map.SectionNode1 : nullptr;
    };
    return selector;
}

} // namespace Veltor::Common
