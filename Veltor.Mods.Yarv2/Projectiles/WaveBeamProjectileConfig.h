#pragma once

// The rules of a shot shown as a straight beam whose line swings up and
// down as a wave, with an animation at the target when HitAnimationImage
// is given. The weapon strikes on the first tick; the beam shows for
// Duration ticks and follows a guided target while that stays valid. Rules
// name it "WaveBeam".
//
//     Projectile: WaveBeam
//         Amplitude: 96
//         Wavelength: 384
//         Colour: 8000FF00

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Yarv2 {

class WaveBeamProjectileConfig final : public ProjectileDefinition {
public:
    // The most line segments one wave may have.
    static constexpr int32_t MaxSegmentsPerWave = 1024;

    std::string HitAnimationImage;
    std::string HitAnimationSequence{Common::DefaultShotSequence};
    std::string HitAnimationPalette{Common::DefaultShotPalette};
    WorldLength Width{16};
    WorldLength Amplitude{128};
    WorldLength Wavelength{512};
    int32_t SegmentsPerWave = 8;
    int32_t DepthOffset = 0;
    int32_t Duration = 15;
    // The wave grows from flat to Amplitude over the duration.
    bool GrowAmplitude = true;
    ArgbColor Colour{0x8000FF00u};

    std::unique_ptr<WorldEffect> Create(const ProjectileArgs& args) const override;
    // ContentError naming the type for a wavelength below 1 or segments per
    // wave outside 1..MaxSegmentsPerWave.
    void RulesLoaded() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
