#pragma once

// What both halves of a ground step share: the entity's centre moves from a
// start to an end position by the mover's speed for its to-cell, at most once
// per world tick, with its facing and terrain tilt following along. A half
// writes its move action's step tick and carried progress; it takes shared
// ownership of the action for each step and keeps only a weak reference in
// between, since the action owns the half (a lasting reference back would
// keep both alive for ever once the entity drops its chain mid-step). Not
// interruptible: a step that has begun always completes.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/EntityAction.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Common {

class GroundMoveAction;

struct CellStepPath {
    Int3Position Start, End;
    TurnAngle StartFacing, EndFacing;
    std::optional<IntRotation> StartOrientation, EndOrientation;
    int32_t OrientationMargin = -1;
    int32_t CarriedProgress = 0;
    bool Arc = false;
    // Both cells lie on the ground layer: the centre follows the terrain height.
    bool OnGround = true;
};

class CellStepHalf : public EntityAction {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    const CellStepPath& StepPath() const noexcept { return step_; }
    int32_t Progress() const noexcept { return progress_; }
    int32_t Distance() const noexcept { return distance_; }

protected:
    // NullReferenceError without a move action.
    CellStepHalf(std::shared_ptr<GroundMoveAction> move, const CellStepPath& step);

    bool Tick(SimEntity& entity) override;
    void OnLastRun(SimEntity& entity) override;
    // The end is reached (position and facing set, the step tick written).
    virtual void Completed(SimEntity& entity, const std::shared_ptr<GroundMoveAction>& move) = 0;

    std::weak_ptr<GroundMoveAction> move_;
    CellStepPath step_;
    int32_t distance_;
    int32_t progress_;
};

} // namespace Veltor::Common
