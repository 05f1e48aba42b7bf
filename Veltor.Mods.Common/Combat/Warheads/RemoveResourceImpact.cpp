/*
 * Strips resources from the cells that RingCells picks for an impact. DoImpact looks up the
 * resource layer on the world entity, reads each cell's type from it, and then takes a fixed
 * amount or clears the cell.
 */
#include "Veltor.Mods.Common/Combat/Warheads/RemoveResourceImpact.h"

#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"

#include <algorithm>

namespace Veltor::Common {

const TypeInfo& RemoveResourceImpact::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RemoveResourceImpact>("RemoveResourceWarhead")
                                      .Base<CellRingImpact>()
                                      .Field("ResourceTypes", &RemoveResourceImpact::ResourceTypes)
                                      .Field("Amount", &RemoveResourceImpact::Amount)
                                      .Creatable();
    return info;
}

void RemoveResourceImpact::DoImpact(const CommandTarget& target, const ImpactArgs& args) {
    const std::vector<PackedCell> cells = RingCells(target, args);
    if (cells.empty()) return;
    SimulationWorld& world = args.firer->World();
    ResourceLayer* layer =
        world.WorldEntity() != nullptr ? world.WorldEntity()->GetOrDefault<ResourceLayer>() : nullptr;
    // An empty ring has already returned above, so a missing layer throws only when there are
    // cells to work on.
    if (layer == nullptr) throw NullReferenceError("The world has no resource layer.");
    for (PackedCell cell : cells) {
        // Kept as a string of its own: ContentsAt returns a temporary, and RemoveResource takes
        // only a view of the name.
        const std::string type = layer->ContentsAt(cell).Type;
        if (!ResourceTypes.empty() &&
            std::find(ResourceTypes.begin(), ResourceTypes.end(), type) == ResourceTypes.end())
            continue;
        // An Amount of 3 asks for 3 units of the type just read; 0 or -1 clears the cell whatever
        // its density.
        if (Amount >= 1)
            layer->RemoveResource(type, cell, Amount);
        else
            layer->ClearResource(cell);
    }
}

} // namespace Veltor::Common
