#pragma once

// Flies a flyer off the map: to its target when it has one, then straight
// on, until it has spent more than its allowed ticks outside the map. What
// becomes of the entity then is up to whoever queued the action.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class AirMover;

class AirTargetAction final : public EntityAction {
public:
    // InvalidCastError naming the entity when it has no flying mover.
    AirTargetAction(SimEntity& entity, int32_t ticksOutside);
    static std::shared_ptr<AirTargetAction> ToTarget(SimEntity& entity, CommandTarget target, int32_t ticksOutside);

    bool HasTarget() const noexcept { return hasTarget_; }
    const CommandTarget& Target() const noexcept { return target_; }
    int32_t TicksOutside() const noexcept { return ticksOutside_; }

    std::vector<CommandTarget> Targets() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    AirMover& mover_;
    CommandTarget target_;
    bool hasTarget_ = false;
    int32_t ticksOutside_;
};

} // namespace Veltor::Common
