/*
 * Builds a ferry trip out of two child actions, the pick-up and the flight to the destination, and
 * does no work of its own per tick. Both are queued once, on the first run, from values copied at
 * construction.
 */
#include "Veltor.Mods.Common/Transport/Links/FerryAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Transport/Links/TargetAction.h"
#include "Veltor.Mods.Common/Transport/Links/TimedComponentAction.h"

namespace Veltor::Common {

// The cargo is held weakly, so a queued trip does not keep it alive.
FerryAction::FerryAction(SimEntity& cargo, PackedCell destination, int32_t pickUpDelay, int32_t deliverRange,
                         std::optional<ArgbColor> lineColour)
    : cargo_(cargo.weak_from_this()), destination_(destination), pickUpDelay_(pickUpDelay), deliverRange_(deliverRange),
      lineColour_(lineColour) {}

const TypeInfo& FerryAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FerryAction>("FerryAction").Base<EntityAction>();
    return info;
}

std::vector<CommandTarget> FerryAction::Targets() const {
    std::shared_ptr<SimEntity> cargo = cargo_.lock();
    if (cargo == nullptr) return {};
    return {CommandTarget::Entity(std::move(cargo))};
}

void FerryAction::OnFirstRun(SimEntity& carrier) {
    std::shared_ptr<SimEntity> cargo = cargo_.lock();
    // With no children queued, Tick's immediate true ends the trip at once.
    if (IsCanceling() || cargo == nullptr || cargo->IsDead() || carrier.World().Map() == nullptr) return;
    QueueChild(std::make_shared<TimedComponentAction>(carrier, *cargo, pickUpDelay_, lineColour_));
    // Queued second because the cargo must be aboard before the flight. The destination is the
    // copy taken at construction, so a later change to the request does not redirect this trip.
    QueueChild(std::make_shared<TargetAction>(carrier, CommandTarget::Cell(*carrier.World().Map(), destination_, 0),
                                              deliverRange_, 0, lineColour_));
}

} // namespace Veltor::Common
