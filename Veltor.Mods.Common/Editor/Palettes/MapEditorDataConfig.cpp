/*
 * Decides by two optional lists of tile set ids where an entity type is offered, and registers the
 * three lists as fields.
 */
#include "Veltor.Mods.Common/Editor/Palettes/MapEditorDataConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <algorithm>

namespace Veltor::Common {

// Exclusion is tested first, so an id in both lists is refused. A missing RequireTilesets allows
// every tile set not excluded, but one that is present and empty allows none.
bool MapEditorDataConfig::OfferedOn(std::string_view tileSetId) const {
    auto names = [tileSetId](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), tileSetId) != list.end();
    };
    if (ExcludeTilesets && names(*ExcludeTilesets)) return false;
    if (RequireTilesets && !names(*RequireTilesets)) return false;
    return true;
}

const TypeInfo& MapEditorDataConfig::StaticType() {
    using C = MapEditorDataConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("MapEditorDataConfig")
                                      .Base<InertComponentConfig>()
                                      .Field("Categories", &C::Categories)
                                      .Field("ExcludeTilesets", &C::ExcludeTilesets)
                                      .Field("RequireTilesets", &C::RequireTilesets)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
