#pragma once

// A piece of an entity's sprite (a sequence of its own image) thrown off
// when the entity is made: it flies from an offset on the entity to a
// random point nearby along an arc, spinning with a spin that loses a tenth
// each tick, and stays where its flight ends. Purely for the eye: it only
// adds an animation to the entity's sprite body, every draw comes from the
// process's cosmetic generator and nothing of it is hashed.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {
class MtRandom;
class OffsetAnimation;
class SpriteAnimation;
} // namespace Veltor

namespace Veltor::Common {

class FlungPieceComponentConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    // The sequence of the entity's image that shows the piece.
    std::string Sequence;
    // Where the flight starts, in the entity's own frame.
    Int3Offset Offset;
    // The flight's length along the ground: at least the minimum, below the
    // maximum.
    int32_t MinDistance = 256;
    int32_t MaxDistance = 768;
    // The arc's launch angle: at least the minimum, below the maximum.
    TurnAngle MinPitch = TurnAngle::FromDegrees(30);
    TurnAngle MaxPitch = TurnAngle::FromDegrees(60);
    // World units a tick along the ground; at least 1.
    int32_t Speed = 75;
    // The spin scale: the spin draw (-1024..1024) times this over 1024 is
    // the first tick's turn.
    TurnAngle Spin{60};

    // ContentError naming the field for a speed below 1 or a range whose
    // upper bound lies below its lower one.
    void Validate() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class FlungPieceComponent final : public Object, public TickingComponent {
public:
    // The entity's facing when its creation values name none.
    static constexpr TurnAngle DefaultFacing{0};

    // Draws from the process's cosmetic generator. The entity needs a sprite
    // body and a model frame (InvalidOperationError otherwise); in a world
    // that shows no sprites the flight runs without an animation.
    FlungPieceComponent(EntityInitContext& context, const FlungPieceComponentConfig& config);
    // Draws from the given generator.
    FlungPieceComponent(EntityInitContext& context, const FlungPieceComponentConfig& config, MtRandom& random);
    ~FlungPieceComponent() override;

    // The first tick's spin and its sign for a spin draw: spin x draw / 1024,
    // truncated; a zero result counts as turning forward.
    struct SpinStart {
        TurnAngle Spin;
        int32_t Sign = 1;
    };
    static SpinStart SpinFromDraw(TurnAngle spin, int32_t draw) noexcept;

    Int3Offset CurrentOffset() const noexcept { return Offset; }
    TurnAngle CurrentRotation() const noexcept { return Rotation; }
    const SpriteAnimation* Animation() const noexcept { return animation_.get(); }

    // One step along the arc and one turn, until the flight is over.
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    Int3Offset Offset;
    Int3Offset Start;
    Int3Offset End;
    TurnAngle Pitch;
    int32_t Step = 0;
    int32_t Steps = 0;
    TurnAngle Rotation;
    TurnAngle Spin;
    int32_t SpinSign = 1;

private:
    std::unique_ptr<SpriteAnimation> animation_;
    std::unique_ptr<OffsetAnimation> placed_;
};

} // namespace Veltor::Common
