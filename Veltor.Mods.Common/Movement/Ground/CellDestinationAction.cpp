/*
 * Runs an entity's trip to one cell as a single child move: OnFirstRun queues it, and Tick has
 * nothing left to do but report the end. TargetLineNodes separately yields the line to the
 * destination.
 */
#include "Veltor.Mods.Common/Movement/Ground/CellDestinationAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Actions/LinkLineSettings.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

#include <fmt/format.h>

namespace Veltor::Common {

const TypeInfo& CellDestinationAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellDestinationAction>("CellDestinationAction")
                                      .Base<EntityAction>()
                                      .Interface<TargetLineSource>();
    return info;
}

void CellDestinationAction::OnFirstRun(SimEntity& entity) {
    // An action cancelled before its first run queues no move, and the mover is not even looked
    // up.
    if (IsCanceling()) return;
    GroundMover* mover = GroundMover::Of(entity);
    if (mover == nullptr)
        throw NullReferenceError(fmt::format("{} is sent to a cell but has no ground mover.", entity.ToString()));
    // An entity already in the destination cell gets no child, so the action ends at its first
    // Tick.
    if (entity.Location() != destination_) QueueChild(mover->MoveTo(destination_, 0, nullptr, false, std::nullopt));
}

Generator<TargetLineNode> CellDestinationAction::TargetLineNodes(const SimEntity& entity) const {
    // Without a map no cell target can be built, so nothing is yielded.
    if (entity.World().Map() == nullptr) co_return;
    // Named, not a temporary: g++ 12 destroys a temporary in co_yield twice.
    TargetLineNode line{CommandTarget::Cell(*entity.World().Map(), destination_, 0), settings_->LinkTargetLineColour(),
                        nullptr};
    co_yield line;
}

} // namespace Veltor::Common
