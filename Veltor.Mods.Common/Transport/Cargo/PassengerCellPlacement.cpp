/*
 * Gives holds one way to place a passenger, whichever positioning component it has. Of finds that
 * component and stores it in one of three pointers, and the other methods branch on which pointer
 * is set. Callers normally ask FreeSubCell first and hand its answer to PlaceInCell;
 * SetCenterPosition can then adjust the exact position.
 */
#include "Veltor.Mods.Common/Transport/Cargo/PassengerCellPlacement.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/FreePosition.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

// The order is ground, air, free, and a later kind is looked up only when the earlier ones are
// missing. At least one pointer is set in a returned placement, which is why the last branch of
// the other methods uses free_ untested.
std::optional<PassengerCellPlacement> PassengerCellPlacement::Of(SimEntity& entity) {
    PassengerCellPlacement placement(entity);
    placement.ground_ = GroundMover::Of(entity);
    if (placement.ground_ == nullptr) placement.air_ = AirMover::Of(entity);
    if (placement.ground_ == nullptr && placement.air_ == nullptr)
        placement.free_ = entity.GetOrDefault<FreePosition>();
    if (placement.ground_ == nullptr && placement.air_ == nullptr && placement.free_ == nullptr) return std::nullopt;
    return placement;
}

bool PassengerCellPlacement::CanEnterCell(PackedCell cell, uint8_t subCell, const SimEntity* ignored,
                                          int32_t checkLevel) const {
    if (ground_ != nullptr) {
        // For any place or sub-cell 0 the mover's cell test decides alone; another sub-cell must
        // also have a slot available.
        if (subCell == AnySubCell || subCell == 0) return ground_->CanEnterCell(cell, ignored, checkLevel);
        return ground_->CanEnterCell(cell, ignored, checkLevel) &&
               ground_->AvailableSlot(cell, subCell, ignored, checkLevel) != NoSubCell;
    }
    if (air_ != nullptr) return air_->Config().CanEnterCell(entity_->World(), cell, ignored, checkLevel > 0);
    return free_->CanEnterCell(cell, ignored, checkLevel > 0);
}

uint8_t PassengerCellPlacement::FreeSubCell(PackedCell cell, uint8_t preferred, const SimEntity* ignored,
                                            int32_t checkLevel) const {
    // A ground mover may answer with another slot than the preferred one. The other kinds return
    // the preferred value itself, so asking with 254 gives 254 when the cell can be entered and
    // 255 when not.
    if (ground_ != nullptr) return ground_->AvailableSlot(cell, preferred, ignored, checkLevel);
    // Flyers and free positions take whole cells.
    return CanEnterCell(cell, preferred, ignored, checkLevel) ? preferred : NoSubCell;
}

void PassengerCellPlacement::PlaceInCell(PackedCell cell, uint8_t subCell) {
    if (ground_ != nullptr) {
        ground_->SetLocation(cell, subCell);
    } else if (air_ != nullptr) {
        air_->SetPositionAtCell(*entity_, cell);
    } else {
        free_->SetPosition(*entity_, cell);
    }
}

void PassengerCellPlacement::SetFacing(int32_t facing) {
    if (FacingMover* mover = entity_->GetOrDefault<FacingMover>()) mover->SetFacing(TurnAngle(facing));
}

void PassengerCellPlacement::SetCenterPosition(Int3Position position) {
    if (ground_ != nullptr) {
        ground_->SetCenterPosition(position);
    } else if (air_ != nullptr) {
        air_->SetPosition(*entity_, position);
    } else {
        free_->SetPosition(*entity_, position);
    }
}

} // namespace Veltor::Common
