#pragma once

// What both halves of a ground step share: the entity's centre, facing and
// terrain tilt move from a start to an end over several ticks, by the
// mover's speed for its to-cell, at most once per world tick. A stretch is
// straight or, where the creator asks for it and the two facings are not
// parallel, a circular arc about the point where the lines through start and
// end along the facings' sideways vectors meet. On arrival the half decides
// what follows and queues it behind itself, with the progress it overshot.
//
// A half keeps only a weak reference to its move action, since the action
// owns the half (a lasting reference back would keep both alive for ever
// once the entity drops its chain mid-step). The action ticks the half as
// its child and so outlives the tick: a tick that finds the reference alive
// works through a plain pointer, and only the arrival, which hands the
// action on to what follows, takes shared ownership. Not interruptible: a
// step that has begun always completes.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Support/Memory/PoolAllocator.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace Veltor::Common {

class GroundMoveAction;
class GroundMover;

// What a half is built from.
struct CellStepPath {
    Int3Position Start, End;
    TurnAngle StartFacing, EndFacing;
    std::optional<IntRotation> StartOrientation, EndOrientation;
    // The mover's terrain-orientation margin; negative: no tilt blending.
    int32_t Margin = -1;
    // Progress carried over from the stretch before.
    int32_t InitialProgress = 0;
    bool WantCurve = false;
    // The height is put on the terrain surface at every step.
    bool TerrainFollowing = true;
};

// The blocks step halves live in: every moving unit makes one every few
// ticks and drops the one before.
struct StepHalfBlocks;

// A step half of the class in a pooled block.
template <class Half, class... Arguments>
std::shared_ptr<Half> MakeStepHalf(Arguments&&... arguments) {
    return std::allocate_shared<Half>(PoolAllocator<Half, StepHalfBlocks>(), std::forward<Arguments>(arguments)...);
}

class CellStepHalf : public EntityAction {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    const Int3Position& Start() const noexcept { return start_; }
    const Int3Position& End() const noexcept { return end_; }
    TurnAngle StartFacing() const noexcept { return startFacing_; }
    TurnAngle EndFacing() const noexcept { return endFacing_; }
    const std::optional<IntRotation>& StartOrientation() const noexcept { return startOrientation_; }
    const std::optional<IntRotation>& EndOrientation() const noexcept { return endOrientation_; }
    bool Curved() const noexcept { return curved_; }
    // Meaningful only while curved; its Z is 0.
    const Int3Position& Centre() const noexcept { return centre_; }
    int32_t StartRadius() const noexcept { return startRadius_; }
    int32_t EndRadius() const noexcept { return endRadius_; }
    TurnAngle StartAngle() const noexcept { return startAngle_; }
    TurnAngle EndAngle() const noexcept { return endAngle_; }
    int32_t Length() const noexcept { return length_; }
    int32_t BlendDistance() const noexcept { return blendDistance_; }
    bool TerrainFollowing() const noexcept { return terrainFollowing_; }
    bool TurnsWhileMoving() const noexcept { return turnsWhileMoving_; }
    int32_t Progress() const noexcept { return progress_; }

    // The move action's targets.
    std::vector<CommandTarget> Targets() const override;

    // Where along the start facing's sideways line the arc centre lies:
    // numerator / cross, truncated; none for parallel facings (cross 0) and
    // for the one quotient int32 cannot hold, which would otherwise stop the
    // world tick on every peer: such a stretch is driven straight.
    static std::optional<int32_t> ArcParameter(int32_t numerator, int32_t cross) noexcept;

protected:
    // NullReferenceError without a move action.
    CellStepHalf(std::shared_ptr<GroundMoveAction> move, const CellStepPath& step);

    bool Tick(SimEntity& entity) override;
    void OnLastRun(SimEntity& entity) override;
    // The end is reached (position and facing set, the step tick written):
    // what runs next, or null.
    virtual std::shared_ptr<EntityAction> OnArrived(SimEntity& entity, GroundMover& mover,
                                                    const std::shared_ptr<GroundMoveAction>& move) = 0;

    // The facing of the next tick when the entity turns while it moves: at
    // most the turn speed from the current facing towards the end facing.
    TurnAngle TurnedFacing(const GroundMover& mover) const;

    std::weak_ptr<GroundMoveAction> move_;
    GroundMoveAction* moveAction_; // what move_ points at, read only while move_ is alive

private:
    void SetUpArc();

    Int3Position start_, end_;
    TurnAngle startFacing_, endFacing_;
    bool curved_ = false;
    Int3Position centre_;
    int32_t startRadius_ = 0;
    TurnAngle startAngle_;
    int32_t endRadius_ = 0;
    TurnAngle endAngle_;
    int32_t length_;
    bool terrainFollowing_;
    bool turnsWhileMoving_;
    int32_t blendDistance_;

protected:
    int32_t progress_;

private:
    // Last: only the classes that tilt with the terrain read them at each
    // tick, and the rest of a half fits in fewer cache lines without them.
    std::optional<IntRotation> startOrientation_, endOrientation_;
};

} // namespace Veltor::Common
