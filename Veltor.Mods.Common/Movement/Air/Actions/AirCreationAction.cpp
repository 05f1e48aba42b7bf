#include "Veltor.Mods.Common/Movement/Air/Actions/AirCreationAction.h"

#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Mods.Common/Movement/Actions/StartupCellMoves.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

namespace Veltor::Common {

const TypeInfo& AirCreationAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AirCreationAction>("AirCreationAction").Base<EntityAction>();
    return info;
}

void AirCreationAction::SetDown(SimEntity& entity) {
    const Int3Position ground = mover_.GroundPoint();
    mover_.SetPosition(entity, Int3Position(ground.X, ground.Y, ground.Z + mover_.LandingHeight()));
    mover_.ClearOccupiedCells();
    mover_.AddOccupiedCell(mover_.Location());
}

void AirCreationAction::OnFirstRun(SimEntity& entity) {
    SimEntity* host = mover_.EntityBelow();
    if (host != nullptr) {
        mover_.MakeReservation(*host);
        SetDown(entity);
    }
    if (!creationFlag_ && creationDelay_ >= 1) QueueChild(std::make_shared<WaitTicksAction>(creationDelay_, true));
    if (creationFlag_ && host == nullptr) {
        if (mover_.Config().StartAtCruise) {
            const Int3Position ground = mover_.GroundPoint();
            mover_.SetPosition(entity, Int3Position(ground.X, ground.Y, ground.Z + mover_.Config().CruiseHeight));
        } else if (mover_.CanLandOnCell(mover_.Location(), nullptr, true)) {
            SetDown(entity);
        }
    }
    AirMover& mover = mover_;
    QueueStartupCellMoves(*this, entity, cells_, [&mover](SimEntity& e, PackedCell cell) {
        return mover.MoveWithinRangeOfCell(e, cell, 1, StartupLineColour);
    });
}

bool AirCreationAction::Tick(SimEntity&) { return true; }

} // namespace Veltor::Common
