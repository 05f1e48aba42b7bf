/*
 * Works out the cell, its centre and the occupied cells once, in the constructor, and answers
 * later queries from those stored values. Entering and leaving the world only adds the entity to
 * the world's indexes or removes it again.
 */
#include "Veltor.Mods.Common/Movement/CellPosition.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"

namespace Veltor::Common {

// The config is kept by pointer, so it must outlive this component.
CellPosition::CellPosition(EntityInitContext& context, const CellPositionConfig& config)
    : config_(&config), cell_(context.Get<LocationInit>().Value()) {
    const GridMap* map = context.World().Map();
    if (map == nullptr) throw NullReferenceError("A cell position needs a world with a map.");
    centre_ = map->CellCentre(cell_);
    // The list is fixed here, so a later change to the config's OccupiesCell does not reach an
    // existing component.
    occupied_ = config.OccupiedCells(cell_);
}

void CellPosition::AddedToWorld(SimEntity& entity) { entity.World().AddToIndexes(entity, this); }

void CellPosition::RemovedFromWorld(SimEntity& entity) { entity.World().RemoveFromIndexes(entity, this); }

const TypeInfo& CellPosition::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellPosition>("CellPosition")
                                      .Interface<PositionSource>()
                                      .Interface<CellOccupier>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>();
    return info;
}

} // namespace Veltor::Common
