/*
 * Leaves the whole slide to one linear move, queued as a child on the first run; Tick itself does
 * no work.
 */
#include "Veltor.Mods.Common/Movement/SlideToCellAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Movement/FreePosition.h"
#include "Veltor.Mods.Common/Movement/Ground/LinearMoveAction.h"

#include <memory>

namespace Veltor::Common {

int32_t SlideToCellAction::SlideTicks(Int3Position from) const {
    if (speed_ < 1) return 0;
    const int32_t distance = (target_ - from).Length();
    // The division drops the rest: a distance of 1000 at speed 300 takes 3 ticks, and a distance
    // of 100 takes 0, though the child is still queued then.
    return distance < 1 ? 0 : distance / speed_;
}

void SlideToCellAction::OnFirstRun(SimEntity& entity) {
    const Int3Position from = entity.CenterPosition();
    if (speed_ < 1 || (target_ - from).Length() < 1) return;
    // Looked up on each call; an entity without FreePosition is left where it is.
    auto positioner = [](SimEntity& e, Int3Position p) {
        if (FreePosition* free = e.GetOrDefault<FreePosition>()) free->SetVisualPosition(e, p);
    };
    QueueChild(std::make_shared<LinearMoveAction>(positioner, from, target_, SlideTicks(from)));
}

bool SlideToCellAction::Tick(SimEntity&) { return true; }

const TypeInfo& SlideToCellAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SlideToCellAction>("SlideToCellAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Common
