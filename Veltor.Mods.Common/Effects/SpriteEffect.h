#pragma once

// A marker at a fixed world point that only its owner and the owner's
// allies see, above the fog: up to three animations of one image (A loops,
// C plays once, B plays once while bobbing between 0 and 512 units above
// the point) and, in the second form, D (played once, never stepped, so it
// keeps its first frame) and E (showing a progress fraction the creator
// supplies), both with a second palette.
//
// It waits for its delay, then lives for `duration` ticks more than one
// (a duration of 0 or less: until its creator removes it). Creators that
// show one marker at a time remove the old one themselves.

#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Veltor {
class ParticipantObject;
class SequenceCache;
} // namespace Veltor

namespace Veltor::Common {

class SpriteEffect final : public WorldEffect, public OverlayEffect {
public:
    // Normally 0.0 .. 1.0.
    using Progress = std::function<float()>;

    static constexpr int32_t BobTop = 512;
    static constexpr int32_t BobStep = 50;

    // An empty sequence name gives no animation of that letter. The owner's
    // world must have a map (NullReferenceError); owner and sequences must
    // outlive the effect.
    SpriteEffect(ParticipantObject& owner, const SequenceCache& sequences, Int3Position position, int32_t duration,
                 std::string palette, bool usePlayerPalette, const std::string& image, const std::string& sequenceA,
                 const std::string& sequenceB, const std::string& sequenceC, int32_t delay);
    // The second form: no sequenceD gives neither D nor E; an empty one
    // still builds D. No progress gives no E.
    SpriteEffect(ParticipantObject& owner, const SequenceCache& sequences, Int3Position position, bool usePlayerPalette,
                 std::string palette, const std::string& image, const std::optional<std::string>& sequenceD,
                 std::string secondPalette, const std::string& sequenceA, const std::string& sequenceB,
                 const std::string& sequenceC, const std::string& sequenceE, Progress progress, int32_t delay,
                 int32_t duration);

    // The frame of a sequence of `length` frames that a progress shows:
    // progress * (length - 1) truncated, kept within 0 .. length - 1, and 0
    // for NaN or a sequence without frames.
    static int32_t ProgressFrame(int32_t length, float progress);

    void Tick(SimulationWorld& world) override;
    // Nothing in the world layer.
    RenderableList Renderables(const WorldDrawView&) const override { return {}; }
    // Above the fog, once the delay is over and for the owner's allies: A,
    // C, B (raised by the bob), then D and E.
    RenderableList OverlayRenderables(WorldRenderer& renderer) override;

    Int3Position Position() const noexcept { return position_; }
    int32_t Delay() const noexcept { return delay_; }
    int32_t BobOffset() const noexcept { return bobOffset_; }
    int32_t TicksAlive() const noexcept { return ticksAlive_; }
    const SpriteAnimation* AnimationA() const noexcept { return animationA_.get(); }
    const SpriteAnimation* AnimationB() const noexcept { return animationB_.get(); }
    const SpriteAnimation* AnimationC() const noexcept { return animationC_.get(); }
    const SpriteAnimation* AnimationD() const noexcept { return animationD_.get(); }
    const SpriteAnimation* AnimationE() const noexcept { return animationE_.get(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::unique_ptr<SpriteAnimation> Animation(const std::string& image) const;

    ParticipantObject* owner_;
    const SequenceCache* sequences_;
    std::string palette_;
    std::string secondPalette_;
    std::unique_ptr<SpriteAnimation> animationB_;
    std::unique_ptr<SpriteAnimation> animationA_;
    std::unique_ptr<SpriteAnimation> animationC_;
    std::unique_ptr<SpriteAnimation> animationE_;
    std::unique_ptr<SpriteAnimation> animationD_;
    Int3Position position_;
    bool usePlayerPalette_;
    int32_t duration_;
    int32_t delay_;
    int32_t bobOffset_ = BobTop;
    int32_t bobStep_ = BobStep;
    int32_t ticksAlive_ = 0;
    bool removalQueued_ = false;
};

} // namespace Veltor::Common
