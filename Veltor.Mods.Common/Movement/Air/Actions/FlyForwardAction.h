#pragma once

// Flies straight on at the height the mover cruises at when the action is
// made: for a number of ticks, over a distance, or (negative ticks) until
// cancelled. With neither ticks nor distance it ends on its first tick.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <cstdint>

namespace Veltor::Common {

class AirMover;

class FlyForwardAction final : public EntityAction {
public:
    // InvalidCastError naming the entity when it has no flying mover.
    explicit FlyForwardAction(SimEntity& entity) : FlyForwardAction(entity, 0, 0) {}
    static std::shared_ptr<FlyForwardAction> ForTicks(SimEntity& entity, int32_t ticks);
    static std::shared_ptr<FlyForwardAction> ForDistance(SimEntity& entity, int32_t distance);

    int32_t TicksDone() const noexcept { return ticksDone_; }
    int32_t Distance() const noexcept { return distance_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    FlyForwardAction(SimEntity& entity, int32_t ticks, int32_t distance);

    AirMover& mover_;
    int32_t altitude_;
    int32_t ticks_;
    int32_t distance_;
    int32_t ticksDone_ = 0;
};

} // namespace Veltor::Common
