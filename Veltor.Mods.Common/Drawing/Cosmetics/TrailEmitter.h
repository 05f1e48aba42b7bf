#pragma once

// Leaves a trail of one-off sprite effects behind an entity: every Interval
// ticks while it moves (or, if configured, while it stands) one effect at
// its cell's centre or at the next of the offsets turned with its body,
// optionally only over chosen terrain. The offsets advance also when the
// terrain lets no effect be made; effects on one cell keep one facing. The
// effects are added at the end of the frame, their sequence drawn from the
// process's own generator: nothing here takes part in the match state.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/TrailEmitterConfig.h"
#include "Veltor.Mods.Common/Effects/AnimationSpawnTask.h"

#include <cstdint>

namespace Veltor::Common {

class FacingMover;
class ModelFrameView;

class TrailEmitter final : public ConditionalComponentOf<TrailEmitterConfig>,
                           public TickingComponent,
                           public AddedToWorldListener {
public:
    explicit TrailEmitter(const TrailEmitterConfig& config);

    int32_t Interval() const noexcept { return interval_; }
    int32_t Counter() const noexcept { return counter_; }
    int32_t OffsetIndex() const noexcept { return offsetIndex_; }
    bool Moved() const noexcept { return moved_; }
    Int3Position LastPosition() const noexcept { return lastPosition_; }
    // The facing the last effect was given.
    TurnAngle LastCellFacing() const noexcept { return lastCellFacing_; }

    void Tick(SimEntity& entity) override;
    // Entering the world is no move.
    void AddedToWorld(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    TurnAngle CurrentFacing() const;

    AnimationSpawnSettings settings_;
    const ModelFrameView* frame_ = nullptr;
    const FacingMover* facingSource_ = nullptr;
    TurnAngle lastFacing_;
    int32_t interval_;
    Int3Position lastPosition_;
    int32_t counter_ = 0;
    int32_t offsetIndex_ = 0;
    bool wasIdle_ = false;
    bool moved_ = false;
    bool hasLastCell_ = false;
    PackedCell lastCell_;
    TurnAngle lastCellFacing_;
};

} // namespace Veltor::Common
