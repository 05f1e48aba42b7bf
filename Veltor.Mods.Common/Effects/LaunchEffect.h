#pragma once

// A missile shown in two straight legs: it climbs vertically from the
// launch point to a height above it, then falls vertically from the same
// height above the target onto the target (the travel between is not
// shown). It may leave a trail of one-shot puffs and makes the weapon's
// impact when it arrives, or earlier once it falls to a set height above
// the terrain. A marker at the target can follow Progress.
//
// Ticks: the launch delay counts down first; the launch tick plays the
// weapon's report and files the missile in the presenter's index (when it
// has an image). The flight tick counter is compared before it is
// advanced, so the impact at the end comes on the tick that starts with
// `length` ticks flown, after length + 1 position steps.

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Mods.Common/Effects/IndexedEffect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class ParticipantObject;
class SequenceCache;
class WeaponDefinition;
} // namespace Veltor

namespace Veltor::Common {

struct LaunchEffectSettings {
    // No image: nothing is drawn or filed, but the flight runs.
    std::string Image;
    std::string Palette;
    std::string ClimbSequence;
    std::string FallSequence;
    Int3Position Source;
    Int3Position Target;
    // Height above the terrain at or below which a falling missile strikes.
    int32_t ImpactHeight = 0;
    bool RemoveOnEarlyImpact = false;
    // World units a tick; the climb rises as high as the fall drops.
    int32_t FallSpeed = 0;
    int32_t LaunchDelay = 0;
    // Ticks of the whole flight; at least 1.
    int32_t Length = 1;
    bool SkipClimb = false;
    // No image: no trail.
    std::string TrailImage;
    std::vector<std::string> TrailSequences;
    std::string TrailPalette;
    bool TrailUsePlayerPalette = false;
    // How many ticks the trail lags behind, and the ticks before the first puff.
    int32_t TrailDelay = 0;
    int32_t TrailInterval = 0;
};

class LaunchEffect final : public IndexedEffect {
public:
    // Owner, sequences and weapon must outlive the effect. NullReferenceError
    // for a world without a map; ArgumentOutOfRangeError for a length below
    // 1 (the fall would divide by a zero leg).
    LaunchEffect(ParticipantObject& owner, const SequenceCache& sequences, const WeaponDefinition& weapon,
                 LaunchEffectSettings settings);

    // Ticks flown / length: 0 at the start, 1 at the end.
    float Progress() const noexcept;

    void Tick(SimulationWorld& world) override;
    // The missile once launched, fog or not; nothing without an image.
    RenderableList Renderables(const WorldDrawView& view) const override;

    Int3Position Position() const noexcept { return position_; }
    Int3Position SourceHigh() const noexcept { return sourceHigh_; }
    Int3Position TargetHigh() const noexcept { return targetHigh_; }
    int32_t ClimbTicks() const noexcept { return climbTicks_; }
    int32_t Ticks() const noexcept { return ticks_; }
    bool Launched() const noexcept { return launched_; }
    bool ImpactDone() const noexcept { return impactDone_; }
    const SpriteAnimation* Animation() const noexcept { return animation_.get(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // The point of the leg the missile's ticks are in, `lag` ticks back.
    Int3Position FlightPoint(int32_t lag) const;
    void Impact(SimulationWorld& world, bool remove);

    ParticipantObject* owner_;
    const SequenceCache* sequences_;
    std::unique_ptr<SpriteAnimation> animation_;
    const WeaponDefinition* weapon_;
    LaunchEffectSettings settings_;
    Int3Position sourceHigh_;
    Int3Position targetHigh_;
    int32_t climbTicks_;
    Int3Position position_;
    int32_t ticks_ = 0;
    int32_t trailCountdown_;
    int32_t launchDelay_;
    bool launched_ = false;
    bool impactDone_ = false;
};

} // namespace Veltor::Common
