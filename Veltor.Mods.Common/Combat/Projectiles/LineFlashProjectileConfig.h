#pragma once

// The rules of a flash: one or two coloured lines (or flat bands) from the
// muzzle to the target, shown for a number of ticks and fading out, with
// impacts at an interval during the first ticks, a launch effect at the
// muzzle and a hit animation at the target. Rules name it "LineFlash".

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class LineFlashProjectileConfig final : public ProjectileDefinition {
public:
    // No image: no hit animation.
    std::string HitImage;
    std::string HitSequence{DefaultShotSequence};
    std::string HitPalette{DefaultShotPalette};
    // Both image and sequence: an effect at the muzzle on the first tick.
    std::string LaunchEffectImage;
    std::string LaunchEffectSequence;
    std::string LaunchEffectPalette{DefaultShotPalette};
    WorldLength Width{86};
    // 1 draws a filled band.
    int32_t DrawMode = 0;
    int32_t DepthOffset = 0;
    int32_t Duration = 10;
    int32_t DamageDuration = 1;
    int32_t DamageInterval = 1;
    bool UsesOwnerColour = false;
    ArgbColor Colour{0xFFFF0000u};
    bool TrackTarget = true;
    WorldLength Inaccuracy{};
    int32_t InaccuracyKind = 0;
    bool Blockable = false;
    bool SecondaryLine = false;
    WorldLength SecondaryWidth{86};
    int32_t SecondaryDrawMode = 0;
    int32_t SecondaryDepthOffset = 0;
    bool SecondaryUsesOwnerColour = false;
    ArgbColor SecondaryColour{0xFFFF0000u};

    std::unique_ptr<WorldEffect> Create(const ProjectileArgs& args) const override;
    // ContentError naming the setting for a duration below 1 or an
    // inaccuracy kind outside 0..2.
    void RulesLoaded() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
