/*
 * Registers a creatable config that declares no fields of its own: what counts is that an entity
 * type has it.
 */
#include "Veltor.Mods.Common/Editor/Palettes/MapEditorPlaceableConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& MapEditorPlaceableConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MapEditorPlaceableConfig>("MapEditorPlaceableConfig")
                                      .Base<InertComponentConfig>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
