/*
 * Describes the zigzag bolt's content fields, refuses lengths the projectile cannot work with, and
 * builds the projectile for a launch. Colours and side vectors are worked out by the projectile's
 * constructor, but Duration, Distortion, Width and the launch effect are read later through a
 * pointer to this config, which therefore has to outlive its bolts.
 */
#include "Veltor.Mods.Yarv2/Projectiles/ZigzagBoltProjectileConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Projectiles/ZigzagBoltProjectile.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

const TypeInfo& ZigzagBoltProjectileConfig::StaticType() {
    using C = ZigzagBoltProjectileConfig;
    // Set up on the first call and shared by all later ones.
    static const TypeInfo& info = TypeInfo::Describe<C>("ZigzagBoltProjectile")
                                      .Base<ProjectileDefinition>()
                                      .Field("Colours", &C::Colours)
                                      .Field("LaunchEffectImage", &C::LaunchEffectImage)
                                      .Field("LaunchEffectSequence", &C::LaunchEffectSequence)
                                      .Field("LaunchEffectPalette", &C::LaunchEffectPalette)
                                      .Field("Width", &C::Width)
                                      .Field("DepthOffset", &C::DepthOffset)
                                      .Field("Duration", &C::Duration)
                                      .Field("OwnerColourBolts", &C::OwnerColourBolts)
                                      .Field("Distortion", &C::Distortion)
                                      .Field("PitchRange", &C::PitchRange)
                                      .Field("SegmentLength", &C::SegmentLength)
                                      .Creatable();
    return info;
}

// No checks are made here; a missing weapon, firer or owner makes the constructor throw, and no
// effect is returned.
std::unique_ptr<WorldEffect> ZigzagBoltProjectileConfig::Create(const ProjectileArgs& args) const {
    return std::make_unique<ZigzagBoltProjectile>(args, *this);
}

void ZigzagBoltProjectileConfig::RulesLoaded() {
    // The segment length divides the bolt into points; a negative
    // distortion has no range to draw the nudges from.
    if (SegmentLength.Length < 1)
        throw ContentError(fmt::format("ZigzagBolt: SegmentLength is {}; it must be 1 or more.", SegmentLength.Length));
    // Zero is allowed: the constructor then leaves the side vectors at zero, and Renderables skips
    // the nudges without drawing a random number.
    if (Distortion.Length < 0)
        throw ContentError(fmt::format("ZigzagBolt: Distortion is {}; it must not be negative.", Distortion.Length));
}

} // namespace Veltor::Yarv2
