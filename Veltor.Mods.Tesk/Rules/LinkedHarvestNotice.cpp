/*
 * Notes a harvest when a gathered unit is of the type that the world's linked resource layer
 * names.
 */
#include "Veltor.Mods.Tesk/Rules/LinkedHarvestNotice.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Tesk/Rules/LinkedResourceLayer.h"
#include "Veltor.Mods.Tesk/Rules/LinkedResourceLayerConfig.h"

namespace Veltor::Tesk {

void LinkedHarvestNotice::Gathered(SimEntity& entity, std::string_view resourceType) {
    const SimEntity* world = entity.World().WorldEntity();
    // Looked up on every call, so the notice holds no pointer to the layer. Without a world
    // entity, or with no such layer on it, the pointer is null and nothing is noted.
    const auto* layer = world != nullptr ? world->GetOrDefault<LinkedResourceLayer>() : nullptr;
    if (layer != nullptr && resourceType == layer->LinkedConfig().LinkedType)
        Common::MatchActivity::Note(entity, Common::MatchActivity::Harvest);
}

const TypeInfo& LinkedHarvestNotice::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LinkedHarvestNotice>("LinkedHarvestNotice").Interface<Common::GatherListener>();
    return info;
}

} // namespace Veltor::Tesk
