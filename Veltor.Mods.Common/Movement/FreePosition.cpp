/*
 * Keeps an entity's position, cell and orientation, and keeps the world's indexes and the position
 * listeners in step with its moves. The constructor only reads the inits; AddedToWorld collects
 * the listeners, enters the indexes and queues the slide to the centre, and RemovedFromWorld takes
 * the entity out again. Between those two calls, SetPosition can change the cell, while
 * SetVisualPosition changes only the point within it. The entry checks and CrushOccupants read the
 * cell index without changing this object.
 */
#include "Veltor.Mods.Common/Movement/FreePosition.h"

#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SlideSpeedInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Movement/Cells/CellTerrain.h"
#include "Veltor.Mods.Common/Movement/CrushNotified.h"
#include "Veltor.Mods.Common/Movement/CrushableSource.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverListeners.h"
#include "Veltor.Mods.Common/Movement/SlideToCellAction.h"

namespace Veltor::Common {

FreePosition::FreePosition(EntityInitContext& context, const FreePositionConfig& config)
    : config_(&config), world_(&context.World()), cell_(context.Get<LocationInit>().Value()) {
    const GridMap* map = world_->Map();
    if (map == nullptr) throw NullReferenceError("A free position needs a world with a map.");
    cellCentre_ = map->CellCentre(cell_);
    position_ = cellCentre_;
    // The slot shifts only the starting position; cellCentre_ stays at the centre, which is the
    // target of the slide queued in AddedToWorld.
    if (const SlotInit* slot = context.GetOrDefault<SlotInit>())
        position_ = position_ + map->Shape().SubCellOffset(slot->Slot());
    const FacingInit* facing = context.GetOrDefault<FacingInit>();
    // Without a facing init the start is DefaultInitFacing (512); the config's DefaultFacing is
    // not consulted.
    orientation_ = IntRotation::FromYaw(facing != nullptr ? facing->Value() : TurnAngle(DefaultInitFacing));
    if (const SlideSpeedInit* speed = context.GetOrDefault<SlideSpeedInit>()) slideSpeed_ = speed->Value();
}

bool FreePosition::CanExistAt(PackedCell cell) const {
    return CellTerrainIsOneOf(world_->Map(), cell, config_->AllowedTerrain);
}

CellSlot FreePosition::CanEnterCellSlot(PackedCell cell, const SimEntity* ignore, bool checkOccupancy) const {
    if (!CanExistAt(cell)) return NoSlot;
    // In a world without a cell index the occupancy test is skipped and the terrain alone decides.
    if (checkOccupancy)
        if (const CellIndexService* index = world_->CellIndex())
            for (const SimEntity* other : index->EntitiesAt(cell))
                if (other != ignore) return NoSlot;
    return 0;
}

void FreePosition::SetPosition(SimEntity& entity, PackedCell cell) {
    const GridMap* map = world_->Map();
    SetPosition(entity, map->CellCentre(cell));
}

void FreePosition::SetPosition(SimEntity& entity, Int3Position position) {
    const PackedCell from = cell_;
    const bool inWorld = entity.InWorld();
    // Removal must come before cell_ changes, since CellsTaken reports cell_ and the index still
    // files the entity under the old one.
    if (inWorld) world_->RemoveFromIndexes(entity, this);
    position_ = position;
    cell_ = world_->Map()->CellOfPosition(position);
    if (inWorld) {
        world_->AddToIndexes(entity, this);
        world_->UpdateIndexes(entity, this);
    }
    // Listeners are told even when the move stays inside one cell; from and to are then equal.
    TellListeners(entity, from, cell_);
}

void FreePosition::SetVisualPosition(SimEntity& entity, Int3Position position) {
    // cell_ is not recomputed here, so the caller must pass a position inside the current cell.
    position_ = position;
    world_->UpdateIndexes(entity, this);
    TellListeners(entity, cell_, cell_);
}

void FreePosition::TellListeners(SimEntity& entity, PackedCell from, PackedCell to) const {
    for (GroundPositionListener* listener : positionListeners_) listener->PositionChanged(entity, from, to);
}

void FreePosition::StoreInitValue(EntityInitValues& inits) const { inits.Add(std::make_shared<FacingInit>(Facing())); }

void FreePosition::CrushOccupants(SimEntity& entity, Int3Position position, CrushClassSet classes,
                                  const CrushNotification& notification) const {
    const CellIndexService* index = world_->CellIndex();
    if (index == nullptr || !notification) return;
    // Collected before any notification runs, because a notification may change the occupants
    // being walked; the shared pointers keep each victim alive until its own turn is over.
    std::vector<std::shared_ptr<SimEntity>> victims;
    for (SimEntity* other : index->EntitiesAt(world_->Map()->CellOfPosition(position))) {
        if (other == &entity || other->Disposed() || other->IsDead()) continue;
        for (const CrushableSource& crushable : other->All<CrushableSource>())
            if (crushable.CanBeCrushedBy(*other, entity, classes)) {
                victims.push_back(other->shared_from_this());
                // One matching crushable is enough; going on could list the victim twice.
                break;
            }
    }
    for (const std::shared_ptr<SimEntity>& victim : victims)
        for (CrushNotified& notified : victim->All<CrushNotified>()) notification(notified, *victim);
}

void FreePosition::AddedToWorld(SimEntity& entity) {
    // Cleared first, so entering the world again does not leave a listener in the list twice.
    positionListeners_.clear();
    for (GroundPositionListener& listener : entity.All<GroundPositionListener>())
        positionListeners_.push_back(&listener);
    world_->AddToIndexes(entity, this);
    entity.QueueAction(false, std::make_shared<SlideToCellAction>(cellCentre_, slideSpeed_));
}

void FreePosition::RemovedFromWorld(SimEntity& entity) { world_->RemoveFromIndexes(entity, this); }

const TypeInfo& FreePosition::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FreePosition>("FreePosition")
                                      .Interface<PositionSource>()
                                      .Interface<OrientationSource>()
                                      .Interface<CellOccupier>()
                                      .Interface<CellEntryCheck>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>();
    return info;
}

} // namespace Veltor::Common
