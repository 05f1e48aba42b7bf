/*
 * Describes the wave beam's content fields, refuses values the drawing could not divide by, and
 * builds the projectile for a launch. The projectile keeps a pointer to this config and reads it
 * on its ticks and when drawn, so the config must stay alive as long as its beams do.
 */
#include "Veltor.Mods.Yarv2/Projectiles/WaveBeamProjectileConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Projectiles/WaveBeamProjectile.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

const TypeInfo& WaveBeamProjectileConfig::StaticType() {
    using C = WaveBeamProjectileConfig;
    // Bound once, on the first call; later calls return the same description.
    static const TypeInfo& info = TypeInfo::Describe<C>("WaveBeamProjectile")
                                      .Base<ProjectileDefinition>()
                                      .Field("HitAnimationImage", &C::HitAnimationImage)
                                      .Field("HitAnimationSequence", &C::HitAnimationSequence)
                                      .Field("HitAnimationPalette", &C::HitAnimationPalette)
                                      .Field("Width", &C::Width)
                                      .Field("Amplitude", &C::Amplitude)
                                      .Field("Wavelength", &C::Wavelength)
                                      .Field("SegmentsPerWave", &C::SegmentsPerWave)
                                      .Field("DepthOffset", &C::DepthOffset)
                                      .Field("Duration", &C::Duration)
                                      .Field("GrowAmplitude", &C::GrowAmplitude)
                                      .Field("Colour", &C::Colour)
                                      .Creatable();
    return info;
}

std::unique_ptr<WorldEffect> WaveBeamProjectileConfig::Create(const ProjectileArgs& args) const {
    return std::make_unique<WaveBeamProjectile>(args, *this);
}

void WaveBeamProjectileConfig::RulesLoaded() {
    // Both divide the wave when it is drawn.
    if (Wavelength.Length < 1)
        throw ContentError(fmt::format("WaveBeam: Wavelength is {}; it must be 1 or more.", Wavelength.Length));
    // Both limits are themselves allowed: 1 and 1024 pass, 0 and 1025 are refused. The message
    // takes its upper limit from the same constant as the test, so the two cannot drift apart.
    if (SegmentsPerWave < 1 || SegmentsPerWave > MaxSegmentsPerWave)
        throw ContentError(
            fmt::format("WaveBeam: SegmentsPerWave is {}; it must be 1 to {}.", SegmentsPerWave, MaxSegmentsPerWave));
}

} // namespace Veltor::Yarv2
