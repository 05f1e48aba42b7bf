/*
 * Tops up one resource type on the cells around an impact. RulesLoaded refuses a warhead without a
 * type; DoImpact then takes its cells from the inherited RingCells and asks the world entity's
 * resource layer, cell by cell, whether and how much it may add.
 */
#include "Veltor.Mods.Common/Combat/Warheads/AddResourceImpact.h"

#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"

namespace Veltor::Common {

const TypeInfo& AddResourceImpact::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AddResourceImpact>("AddResourceWarhead")
                                      .Base<CellRingImpact>()
                                      .Field("ResourceType", &AddResourceImpact::ResourceType)
                                      .Creatable();
    return info;
}

void AddResourceImpact::RulesLoaded() {
    // The base check comes first, so a warhead lacking both Size and ResourceType reports Size.
    CellRingImpact::RulesLoaded();
    if (ResourceType.empty()) throw ContentError("ResourceType of an AddResource warhead is not set.");
}

void AddResourceImpact::DoImpact(const CommandTarget& target, const ImpactArgs& args) {
    const std::vector<PackedCell> cells = RingCells(target, args);
    // A non-empty list also means that RingCells found a firer, which the next line dereferences
    // without a check of its own.
    if (cells.empty()) return;
    SimulationWorld& world = args.firer->World();
    ResourceLayer* layer =
        world.WorldEntity() != nullptr ? world.WorldEntity()->GetOrDefault<ResourceLayer>() : nullptr;
    if (layer == nullptr) throw NullReferenceError("The world has no resource layer.");
    const int32_t maximum = layer->MaxDensity(ResourceType);
    for (PackedCell cell : cells) {
        if (!layer->CanAddResource(ResourceType, cell, true)) continue;
        const int32_t missing = maximum - layer->ContentsAt(cell).Density;
        // A full cell has no amount to draw.
        if (missing < 1) continue;
        // With a maximum of 12 and a density of 7, missing is 5 and the amount is 1 to 4. Skipped
        // cells draw nothing, so the cell order and both tests above decide what later users of
        // the shared generator get.
        layer->AddResource(ResourceType, cell, world.SharedRandom().Next(1, missing));
    }
}

} // namespace Veltor::Common
