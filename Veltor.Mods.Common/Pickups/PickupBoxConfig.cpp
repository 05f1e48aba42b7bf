/*
 * Answers where a box may be placed from the config and the world alone, so the same rules serve a
 * spawner with no box yet and an existing PickupBox, which forwards its questions here.
 * AvailableSlot builds on CanStandOn, and CanEnterCell on AvailableSlot.
 */
#include "Veltor.Mods.Common/Pickups/PickupBoxConfig.h"

#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Cells/CellTerrain.h"
#include "Veltor.Mods.Common/Pickups/PickupBox.h"

namespace Veltor::Common {

bool PickupBoxConfig::CanStandOn(const SimulationWorld& world, PackedCell cell) const {
    return CellTerrainIsOneOf(world.Map(), cell, AllowedTerrain);
}

CellSlot PickupBoxConfig::AvailableSlot(const SimulationWorld& world, PackedCell cell, const SimEntity* ignore,
                                        int32_t checkLevel) const {
    // Terrain is tested first, so no check level can open a forbidden cell.
    if (!CanStandOn(world, cell)) return NoSlot;
    if (checkLevel == 0) return 0;
    // Without a cell index no occupant can be found, and the cell counts as free.
    if (const CellIndexService* index = world.CellIndex())
        for (const SimEntity* other : index->EntitiesAt(cell))
            if (other != ignore) return NoSlot;
    return 0;
}

// The box keeps a pointer to this config, which must therefore outlive it.
std::unique_ptr<Object> PickupBoxConfig::Create(EntityInitContext& context) const {
    return std::make_unique<PickupBox>(context, *this);
}

const TypeInfo& PickupBoxConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PickupBoxConfig>("PickupBoxConfig")
                                      .Base<ComponentConfig>()
                                      .Field("AllowedTerrain", &PickupBoxConfig::AllowedTerrain)
                                      .Field("CrushClass", &PickupBoxConfig::CrushClass)
                                      .Field("LifetimeTicks", &PickupBoxConfig::LifetimeTicks)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
