#pragma once

// A looping sprite (debris, sparks, smoke, small creatures) that drifts
// away from where it was made: it moves by a velocity drawn at random,
// turns by a random amount every `turnInterval + 1` ticks (drawing a new
// velocity each time) and disappears after a random number of ticks. The
// sprite keeps the facing it was made with while its way turns.
//
// Every draw comes from the world's local generator, so the effect never
// touches the synchronisation hash. It is filed in the presenter's index
// from its construction on.

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Mods.Common/Effects/IndexedEffect.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Veltor {
class SequenceCache;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class SpreadEffect final : public IndexedEffect {
public:
    // The ranges take the rules' form: none, one value, or a draw between
    // two. The sequence is one of `sequences` (ArgumentError when empty).
    // NullReferenceError for a world without a map, or for a player palette
    // of an entity without owner. The sequences must outlive the effect.
    SpreadEffect(const SimEntity& source, const SequenceCache& sequenceCache, std::string image,
                 std::span<const std::string> sequences, const std::string& palette, bool usePlayerPalette,
                 std::span<const int32_t> lifetimeRange, std::vector<WorldLength> speedRange,
                 std::vector<WorldLength> riseRange, int32_t spread, int32_t turnInterval, Int3Position position,
                 TurnAngle facing, bool visibleThroughFog);

    // The direction after a turn by `turn` facing units (256 a full turn)
    // from `angle`, on the facing grid.
    static int32_t TurnedAngle(int32_t angle, int32_t turn);

    void Tick(SimulationWorld& world) override;
    // The animation at its place, unless fog hides it there (and it is not
    // visible through fog).
    RenderableList Renderables(const WorldDrawView& view) const override;

    Int3Position Position() const noexcept { return position_; }
    Int3Offset Velocity() const noexcept { return velocity_; }
    int32_t Angle() const noexcept { return angle_; }
    int32_t LifeLeft() const noexcept { return lifeLeft_; }
    const SpriteAnimation& Animation() const noexcept { return animation_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<WorldLength> speedRange_;
    std::vector<WorldLength> riseRange_;
    SpriteAnimation animation_;
    std::string palette_;
    bool visibleThroughFog_;
    int32_t spread_;
    int32_t turnInterval_;
    Int3Position position_;
    Int3Offset velocity_;
    int32_t lifeLeft_ = 0;
    int32_t ticksToTurn_ = 0;
    int32_t angle_;
};

} // namespace Veltor::Common
