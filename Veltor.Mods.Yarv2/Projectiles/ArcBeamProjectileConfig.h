#pragma once

// The rules of a shot shown as a solid beam curving up from the firer and
// down onto the target, fading out over Duration ticks, with an animation
// at the target when HitAnimationImage is given. The weapon strikes on the
// first tick, at the aim point moved by the inaccuracy (drawn from the
// shared generator) or cut short by a blocker when Blockable. Rules name
// it "ArcBeam".
//
//     Projectile: ArcBeam
//         LaunchAngle: 85
//         Colour: FFFF4040
//         Blockable: true

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Yarv2 {

class ArcBeamProjectileConfig final : public ProjectileDefinition {
public:
    std::string HitAnimationImage;
    std::string HitAnimationSequence{Common::DefaultShotSequence};
    std::string HitAnimationPalette{Common::DefaultShotPalette};
    // Also the width of the blocking test.
    WorldLength Width{86};
    int32_t DepthOffset = 0;
    int32_t Duration = 10;
    // The pitch of the arc at the firer.
    TurnAngle LaunchAngle{TurnAngle::FromDegrees(30)};
    int32_t Segments = 32;
    bool UseOwnerColour = false;
    ArgbColor Colour{0xFFFF0000u};
    bool TrackTarget = true;
    // The largest random offset of the aim point, reached at the weapon's
    // range.
    WorldLength Inaccuracy{};
    bool Blockable = false;

    std::unique_ptr<WorldEffect> Create(const ProjectileArgs& args) const override;
    // ContentError naming the type for fewer than 1 segment.
    void RulesLoaded() override;
    // ContentError naming the type for an inaccuracy on a weapon without
    // range: the spread is a share of that range.
    void WeaponLoaded(const WeaponDefinition& weapon) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
