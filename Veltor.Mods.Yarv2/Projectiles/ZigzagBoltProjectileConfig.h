#pragma once

// The rules of a shot shown as jagged, flickering bolts between the firer
// and the aim point: the weapon strikes at once, on the first tick, and the
// bolts stay for Duration ticks. One bolt per entry of Colours, and
// OwnerColourBolts more in the firer's owner's colour. Rules name it
// "ZigzagBolt".
//
//     Projectile: ZigzagBolt
//         Colours: 5050FF, FFFFFF
//         Distortion: 96
//         SegmentLength: 256

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class ZigzagBoltProjectileConfig final : public ProjectileDefinition {
public:
    std::vector<ArgbColor> Colours{ArgbColor(0xFF5050FFu), ArgbColor(0xFF5050FFu), ArgbColor(0xFFFFFFFFu)};
    // A one-shot effect at the muzzle, shown when both are given.
    std::string LaunchEffectImage;
    std::string LaunchEffectSequence;
    std::string LaunchEffectPalette{Common::DefaultShotPalette};
    WorldLength Width{12};
    int32_t DepthOffset = 0;
    int32_t Duration = 5;
    int32_t OwnerColourBolts = 0;
    // The largest sideways step a bolt point takes per drawn frame; 0 keeps
    // the bolts on their arcs.
    WorldLength Distortion{128};
    // The pitch of each bolt's arc is drawn from this range around level.
    TurnAngle PitchRange{TurnAngle::FromDegrees(90)};
    // The nominal distance between two bolt points.
    WorldLength SegmentLength{320};

    std::unique_ptr<WorldEffect> Create(const ProjectileArgs& args) const override;
    // ContentError naming the type for a segment length below 1 or a
    // negative distortion.
    void RulesLoaded() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
