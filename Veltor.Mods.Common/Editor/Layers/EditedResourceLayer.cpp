/*
 * Scans the world entity's resource layers in order and stops at the first that is either not a
 * ResourceField or an active one.
 */
#include "Veltor.Mods.Common/Editor/Layers/EditedResourceLayer.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Economy/ResourceField.h"

namespace Veltor::Common {

ResourceLayer* EditedResourceLayer(SimulationWorld& world) {
    SimEntity* entity = world.WorldEntity();
    if (entity == nullptr) return nullptr;
    ResourceLayer* chosen = nullptr;
    for (ResourceLayer& layer : entity->All<ResourceLayer>()) {
        const auto* field = dynamic_cast<const ResourceField*>(&layer);
        if (field == nullptr || field->IsActive()) return &layer;
        // An inactive field is only a fallback: with two inactive fields, the first is returned.
        if (chosen == nullptr) chosen = &layer;
    }
    return chosen;
}

} // namespace Veltor::Common
