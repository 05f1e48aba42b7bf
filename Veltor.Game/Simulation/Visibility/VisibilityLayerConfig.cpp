/*
 * Sets up the two lobby options and builds visibility layers from them, either over the map of an
 * entity's world or over a map given directly.
 */
#include "Veltor.Game/Simulation/Visibility/VisibilityLayerConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

VisibilityLayerConfig::VisibilityLayerConfig() {
    // The values follow the field order of LobbyToggleOption, so the first flag is the default:
    // fog starts on, the explored map off. Both are unlocked and listed. The ids are the keys
    // ReadOptions looks up, so the two must stay in step.
    FogOption = {"fog", "Fog of War", "Areas out of sight show only what was last seen there.", true, false, true, 0};
    ExploredMapOption = {"explored", "Explored Map", "The whole map starts explored.", false, false, true, 0};
}

std::unique_ptr<Object> VisibilityLayerConfig::Create(EntityInitContext& context) const {
    const GridMap* map = context.World().Map();
    // Checked here because the layer is built from a reference and keeps the map's address.
    if (map == nullptr)
        throw InvalidOperationError(fmt::format("The visibility layer of {} needs a world with a map.",
                                                context.Entity().DescriptorNameForMessages()));
    return Create(*map);
}

std::unique_ptr<VisibilityLayer> VisibilityLayerConfig::Create(const GridMap& map) const {
    return std::make_unique<VisibilityLayer>(map, *this);
}

const TypeInfo& VisibilityLayerConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<VisibilityLayerConfig>("VisibilityLayerConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor
