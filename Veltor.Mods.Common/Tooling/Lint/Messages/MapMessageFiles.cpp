/*
 * Gives access to a map's own message overrides and turns the node's value into a list of file
 * names.
 */
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MapMessageFiles.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Map/GridMap.h"

namespace Veltor::Common {

// The pointer refers to the node the map holds, so the map must outlive its use.
const TextNode* MapMessageOverrides(const GridMap& map) { return map.SectionNode8 ? &*map.SectionNode8 : nullptr; }

std::vector<std::string> MapMessageFiles(const TextNode& overrides) {
    if (!overrides.Value()) return {};
    return TypedObjectLoader::ParseFieldValueAs<std::vector<std::string>>("Translations", overrides.Value().View());
}

} // namespace Veltor::Common
