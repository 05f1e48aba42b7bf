#pragma once

// Plays one sequence of an image once at a place that a source gives on
// every tick (a fixed point, an entity's centre, a creator's moving point),
// in the world layer, and removes itself when the sequence has ended: an
// explosion at an impact, a puff behind a missile. It may wait a number of
// ticks first; fog hides it unless it is visible through fog.
//
// Tick: while the delay counts down, nothing else. The first tick after it
// starts the sequence and files the effect in the presenter's index at the
// place taken when the effect was built; every later tick steps the
// animation, takes the place anew and moves the entry. The sequence's end
// queues the removal (at the end of that world tick).

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/Effects/IndexedEffect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Veltor {
class SequenceCache;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class PositionedSpriteEffect : public IndexedEffect {
public:
    using PositionSource = std::function<Int3Position()>;
    using FacingSource = SpriteAnimation::FacingSource;

    // The sequence cache must outlive the effect. NullReferenceError for a
    // world without a map, ArgumentNullError for an empty source.
    PositionedSpriteEffect(PositionSource position, FacingSource facing, SimulationWorld& world,
                           const SequenceCache& sequences, std::string image, std::string sequence, std::string palette,
                           bool visibleThroughFog, int32_t delay);

    // At a fixed point, facing the zero angle.
    static std::unique_ptr<PositionedSpriteEffect> AtPosition(Int3Position position, SimulationWorld& world,
                                                              const SequenceCache& sequences, std::string image,
                                                              std::string sequence, std::string palette,
                                                              bool visibleThroughFog, int32_t delay);
    // At the entity's centre on every tick; an entity that left the world
    // still gives its last centre. ArgumentNullError for a null entity.
    static std::unique_ptr<PositionedSpriteEffect> OnEntity(std::shared_ptr<const SimEntity> entity,
                                                            SimulationWorld& world, const SequenceCache& sequences,
                                                            std::string image, std::string sequence,
                                                            std::string palette, bool visibleThroughFog, int32_t delay);
    // At a fixed point with a fixed facing.
    static std::unique_ptr<PositionedSpriteEffect> AtPositionFacing(Int3Position position, TurnAngle facing,
                                                                    SimulationWorld& world,
                                                                    const SequenceCache& sequences, std::string image,
                                                                    std::string sequence, std::string palette,
                                                                    bool visibleThroughFog, int32_t delay);

    void Tick(SimulationWorld& world) override;
    // Nothing before the start, nor where fog hides the place (unless
    // visible through fog); else the animation's items at the place.
    RenderableList Renderables(const WorldDrawView& view) const override;

    Int3Position Position() const noexcept { return position_; }
    int32_t Delay() const noexcept { return delay_; }
    bool Started() const noexcept { return started_; }
    const SpriteAnimation& Animation() const noexcept { return animation_; }
    const std::string& Sequence() const noexcept { return sequence_; }
    const std::string& Palette() const noexcept { return palette_; }
    // Moves the sprite in the draw order (a death sprite kept under the
    // living, say); 0 by default.
    int32_t ZOffset() const noexcept { return zOffset_; }
    void SetZOffset(int32_t zOffset) noexcept { zOffset_ = zOffset; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string palette_;
    SpriteAnimation animation_;
    PositionSource positionSource_;
    std::string sequence_;
    bool visibleThroughFog_;
    Int3Position position_;
    int32_t delay_;
    bool started_ = false;
    int32_t zOffset_ = 0;
};

} // namespace Veltor::Common
