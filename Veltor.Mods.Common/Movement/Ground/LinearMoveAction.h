#pragma once

// Slides an entity's centre in a straight line from start to end, one step
// per tick over `length` ticks: on start at the first step and on end at the
// last (length 0 or 1 jumps to end). It ignores cells, paths and blockers
// and cannot be interrupted. While the holder answers true the slide waits
// without skipping a step. Given a facing, the entity first turns to it (a
// TurnAction child that finishes before the first step).

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Veltor::Common {

class LinearMoveAction final : public EntityAction {
public:
    using Positioner = std::function<void(SimEntity&, Int3Position)>;
    using Holder = std::function<bool(SimEntity&)>;

    // ArgumentNullError without a positioner.
    LinearMoveAction(Positioner positioner, Int3Position start, Int3Position end, int32_t length, Holder holder = {},
                     std::optional<TurnAngle> facing = std::nullopt);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    int32_t TicksDone() const noexcept { return ticks_; }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    Positioner positioner_;
    Holder holder_;
    Int3Position start_, end_;
    int32_t length_;
    int32_t ticks_ = 0;
    std::optional<TurnAngle> facing_;
};

} // namespace Veltor::Common
