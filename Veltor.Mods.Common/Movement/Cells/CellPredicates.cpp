/*
 * Answers cell questions for one entity: whether it may enter, which slot it would get, what a
 * step costs. OccupantOrUnusableVisible and BlockedOnlyByUnits both ask PositionerCanEnter, which
 * hides whether the entity is a ground mover. FreeSubCellOfCell makes the pair that HasFreeSubCell
 * tests. No result is kept between calls, so the answers follow the entity's present state.
 */
#include "Veltor.Mods.Common/Movement/Cells/CellPredicates.h"

#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/CellEntryCheck.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

#include <algorithm>

namespace Veltor::Common {
namespace {

const SimEntity& Require(const SimEntity* entity) {
    if (entity == nullptr) throw NullReferenceError("The cell test has no entity.");
    return *entity;
}

// Without a participant entity, or without a visibility layer on it, nothing counts as hidden and
// each cell passes. A missing owner is an error instead.
bool IsVisibleToOwner(const SimEntity& entity, PackedCell cell) {
    if (entity.Owner() == nullptr) throw NullReferenceError("The cell test's entity has no owner.");
    const SimEntity* own = entity.Owner()->ParticipantEntity();
    const VisibilityLayer* layer = own == nullptr ? nullptr : own->GetOrDefault<VisibilityLayer>();
    return layer == nullptr || layer->IsVisible(cell);
}

} // namespace

bool PositionerCanEnter(const SimEntity& entity, PackedCell cell, const SimEntity* ignoredEntity, int32_t checkLevel) {
    if (const GroundMover* mover = GroundMover::Of(entity)) return mover->CanEnterCell(cell, ignoredEntity, checkLevel);
    PositionSource* position = entity.Position();
    if (position == nullptr) throw NullReferenceError("The entity has no positioning component.");
    const auto* check = dynamic_cast<const CellEntryCheck*>(position);
    return check != nullptr && check->CanEnterCell(cell, ignoredEntity, checkLevel);
}

bool IsEntityCell::operator()(PackedCell cell) const { return cell == Require(Entity).Location(); }

bool OccupantOrUnusableVisible::operator()(PackedCell cell) const {
    const SimEntity& entity = Require(Entity);
    const CellIndexService* index = entity.World().CellIndex();
    if (index == nullptr) throw NullReferenceError("The world has no cell index.");
    const std::vector<SimEntity*> here = index->EntitiesAt(cell);
    // Being listed in the cell settles the answer before entry or visibility is asked, so the
    // owner is not needed here.
    if (std::find(here.begin(), here.end(), &entity) != here.end()) return true;
    const GroundMover* mover = GroundMover::Of(entity);
    if (PositionerCanEnter(entity, cell, nullptr, 1)) {
        if (mover == nullptr) return true;
        // A mover that may enter but not stay falls through to the visibility test, just like an
        // entity that cannot enter.
        if (mover->CanStayInCell(cell)) return false;
    }
    return IsVisibleToOwner(entity, cell);
}

std::pair<PackedCell, std::optional<uint8_t>> FreeSubCellOfCell::operator()(PackedCell cell) const {
    const SimEntity& entity = Require(Entity);
    const GroundMover* mover = GroundMover::Of(entity);
    if (mover == nullptr) {
        if (entity.Position() == nullptr) throw NullReferenceError("The entity has no positioning component.");
        // An empty slot means the entity has no ground mover to choose one, which is not the same
        // as NoSlot: HasFreeSubCell throws on the first and returns false for the second.
        return {cell, std::nullopt};
    }
    return {cell, mover->AvailableSlot(cell, GroundMover::KeepSlot, nullptr, 3)};
}

bool HasFreeSubCell::operator()(const std::pair<PackedCell, std::optional<uint8_t>>& cellSlot) const {
    if (!cellSlot.second) throw InvalidOperationError("The cell comes without a sub-cell.");
    return *cellSlot.second != GroundMover::NoSlot;
}

bool BlockedOnlyByUnits::operator()(PackedCell cell) const {
    const SimEntity& entity = Require(Entity);
    // Equal answers give false, so a cell refused at both levels, or open at both, does not count.
    return PositionerCanEnter(entity, cell, nullptr, 3) != PositionerCanEnter(entity, cell, nullptr, 0);
}

PathStep StepToCell::operator()(PackedCell cell) const {
    // Checked first because calling an empty std::function would throw std::bad_function_call
    // instead.
    if (!Cost) throw NullReferenceError("The step has no cost callback.");
    return PathStep(cell, Cost(Argument, cell));
}

// The location is read on each call, so the free cell follows the owner as it moves. With Cost 5,
// its present cell gives 0 and its neighbours 5.
int32_t CostUnlessTargetCell::operator()(PackedCell cell) const { return cell == Require(Owner).Location() ? 0 : Cost; }

} // namespace Veltor::Common
