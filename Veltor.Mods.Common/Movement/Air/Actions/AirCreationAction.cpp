/*
 * Places a newly made flyer in the world and then sends it along its creation cells. OnFirstRun
 * tries the pad below first and works out a ground or cruise position of its own only when the
 * creation flag is set and there is no pad. A creation delay is queued as a child, so Tick does
 * its work after the wait. That work is done once, and ended_ marks it as done for the tick that
 * follows the children.
 */
#include "Veltor.Mods.Common/Movement/Air/Actions/AirCreationAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/ExitPoint.h"
#include "Veltor.Mods.Common/Movement/Ground/StartupCellMoves.h"

namespace Veltor::Common {

const TypeInfo& AirCreationAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AirCreationAction>("AirCreationAction").Base<EntityAction>().Interface<TargetLineSource>();
    return info;
}

// The position is set first, so that Location() names the cell of the new position when the cell
// is claimed. Clearing beforehand leaves that cell as the only one held.
void AirCreationAction::SetDown(SimEntity& entity) {
    const Int3Position ground = mover_.GroundPoint();
    mover_.SetPosition(entity, Int3Position(ground.X, ground.Y, ground.Z + mover_.LandingHeight()));
    mover_.ClearOccupiedCells();
    mover_.AddOccupiedCell(mover_.Location());
}

bool AirCreationAction::TryUseHost(SimEntity& entity) {
    SimEntity* host = mover_.EntityBelow();
    if (host == nullptr) return false;
    // The map is needed only to find the ground under a pad, so a world without one raises the
    // error only when there is a pad.
    const GridMap* map = entity.World().Map();
    if (map == nullptr) throw NullReferenceError("The flyer's world has no map.");
    // The pad's landing point: on the ground under its centre, moved by the
    // offset of its exit nearest to the flyer, in that exit's facing.
    const Int3Position centre = host->CenterPosition();
    // Taking the height above terrain off the centre gives the ground level: a centre at Z 1500
    // that is 500 above the terrain gives 1000. A pad without an exit keeps this point, and the
    // flyer keeps its facing.
    Int3Position position(centre.X, centre.Y, centre.Z - map->HeightAboveTerrain(centre));
    if (const ExitPoint* landing = ExitPoint::NearestExit(*host, entity.CenterPosition(), "")) {
        position = position + landing->Info().SpawnOffset;
        if (landing->Info().Facing) mover_.SetFacing(*landing->Info().Facing);
    }
    mover_.ClearOccupiedCells();
    mover_.AddOccupiedCell(mover_.Location());
    mover_.SetPosition(entity, Int3Position(position.X, position.Y, position.Z + mover_.LandingHeight()));
    mover_.MakeReservation(*host);
    mover_.MarkReservationYieldable();
    return true;
}

void AirCreationAction::OnFirstRun(SimEntity& entity) {
    const bool onHost = TryUseHost(entity);
    // The wait goes in with or without a pad; a delay of 0 or less queues none.
    if (!creationFlag_ && creationDelay_ >= 1) QueueChild(std::make_shared<WaitTicksAction>(creationDelay_, true));
    if (!creationFlag_ || onHost) return;
    if (!mover_.Config().StartAtCruise && mover_.CanLandOnCell(mover_.Location(), nullptr, true)) {
        SetDown(entity);
        return;
    }
    // Nowhere to stand: the flyer takes to the air instead.
    const Int3Position ground = mover_.GroundPoint();
    // The flyer is put at this height in one move, not by a climb.
    mover_.SetPosition(entity, Int3Position(ground.X, ground.Y, ground.Z + mover_.Config().CruiseHeight));
}

bool AirCreationAction::Tick(SimEntity& entity) {
    // The first own tick comes once the delay is waited out: the walk
    // through the creation cells follows it as further children.
    if (ended_) return true;
    // Set before the early return below, so the cells are queued at most once however often the
    // action is ticked.
    ended_ = true;
    if (!mover_.Config().StartAtCruise || IsCanceling()) return true;
    AirMover& mover = mover_;
    QueueStartupCellMoves(*this, entity, cells_, [&mover](SimEntity& e, PackedCell cell) {
        return mover.MoveWithinRangeOfCell(e, cell, 1, StartupLineColour);
    });
    // The reservation goes even when there are no cells to fly through; a flyer made with the flag
    // keeps it here.
    if (!creationFlag_) mover_.ReleaseReservation();
    // With no child queued the action ends now. Otherwise it stays until the children are done,
    // and the next own tick ends it through ended_.
    return ChildAction() == nullptr;
}

std::vector<CommandTarget> AirCreationAction::Targets() const {
    if (std::shared_ptr<EntityAction> child = ChildAction()) return child->Targets();
    return {};
}

Generator<TargetLineNode> AirCreationAction::TargetLineNodes(const SimEntity& entity) const {
    for (const TargetLineNode& line : TargetLineNodesOf(ChildAction(), entity)) co_yield line;
}

} // namespace Veltor::Common
