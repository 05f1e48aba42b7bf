/*
 * Supplies the base command's lookup with the rule set's TableC file list and the map's
 * SectionNode5.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Rules/SectionEntryCommandC.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridMap.h"

namespace Veltor::Common {

const ManifestFilesSelector& SectionEntryCommandC::FilesSelector() const {
    static const ManifestFilesSelector selector =
        [](const ContentManifest& manifest) -> const std::vector<std::string>& {
        // Asks RuleSet for the list, so the choice of manifest files stays in one place.
        return RuleSet::FileLists::TableC(manifest);
    };
    return selector;
}

const MapOverridesSelector& SectionEntryCommandC::OverridesSelector() const {
    static const MapOverridesSelector selector = [](const GridMap& map) -> const TextNode* {
        // An absent section gives null, never an empty node.
        return map.SectionNode5 ? &*map.SectionNode5 : nullptr;
    };
    return selector;
}

} // namespace Veltor::Common
