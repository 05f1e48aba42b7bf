#include "Veltor.Mods.Common/Scripting/Globals/ScriptCellGlobals.h"

#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace Veltor::Common {

PackedCell ScriptCellGlobals::NewOnLayer(int32_t x, int32_t y, uint8_t layer) const {
    const PackedCell cell(New(x, y).Bits() | layer);
    if (layer == 0) return cell;
    const std::vector<CustomMovementLayer*>& layers = WorldCellMap::MovementLayersOf(Context().World());
    if (layer < layers.size() && layers[layer] != nullptr) return cell;
    std::string defined;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] != nullptr) defined += (defined.empty() ? "" : ", ") + std::to_string(i);
    throw ScriptError(fmt::format("The map defines no cell layer {}; its layers are: {}.", layer,
                                  defined.empty() ? std::string("none") : defined));
}

const TypeInfo& ScriptCellGlobals::StaticType() {
    using T = ScriptCellGlobals;
    static const TypeInfo& info = TypeInfo::Describe<T>("ScriptCellGlobals")
                                      .Base<ScriptGlobalTable>()
                                      .Marker(ScriptGlobalNameMarker{"Cell"})
                                      .PublicConstructor(&T::Make)
                                      .Method("New", &T::New, {Param("x"), Param("y")})
                                      .Method("NewOnLayer", &T::NewOnLayer, {Param("x"), Param("y"), Param("layer")})
                                      .Method("Zero", &T::Zero);
    return info;
}

} // namespace Veltor::Common
