/*
 * Resolves contamination layers by name in two stages. The check counts matching configurations
 * while rules load and throws unless there is exactly one; the lookup searches the components of a
 * running world and reports a missing layer as null.
 */
#include "Veltor.Mods.Yarv2/Contamination/ContaminationLayers.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayer.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayerConfig.h"

#include <fmt/format.h>

#include <string>

namespace Veltor::Yarv2 {

void CheckContaminationLayerName(const RuleSet& rules, std::string_view layerName, std::string_view user) {
    int32_t count = 0;
    // Without a world descriptor the count stays 0 and ends in the same error as a missing layer.
    if (const EntityDescriptor* world = rules.Descriptors().TryGetValue(std::string(GridMap::WorldDescriptorName)))
        for (const CellContaminationLayerConfig* layer : world->Configs().All<CellContaminationLayerConfig>())
            if (layer->Name == layerName) ++count;
    if (count == 0)
        throw ContentError(
            fmt::format("'{}' reads the contamination layer '{}', which the world does not have.", user, layerName));
    if (count > 1)
        throw ContentError(fmt::format("'{}' reads the contamination layer '{}', which the world has {} times.", user,
                                       layerName, count));
}

// Stops at the first match, which is the sole one when the name has passed the check above. The
// pointer does not own the layer, so it must not be kept beyond the world entity's life.
CellContaminationLayer* FindContaminationLayer(const SimulationWorld& world, std::string_view layerName) {
    SimEntity* entity = world.WorldEntity();
    if (entity == nullptr) return nullptr;
    for (CellContaminationLayer& layer : entity->All<CellContaminationLayer>())
        if (layer.Config().Name == layerName) return &layer;
    return nullptr;
}

} // namespace Veltor::Yarv2
