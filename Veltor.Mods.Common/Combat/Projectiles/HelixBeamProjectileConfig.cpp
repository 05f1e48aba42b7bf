/*
 * Turns the rules of the helix beam into launched projectiles. StaticType binds setting names to
 * members, RulesLoaded rejects values the geometry cannot divide by, and Create settles both
 * colours before it builds the projectile. Helix hands out one shared settings object, built on
 * first use and kept until RulesLoaded drops it, so a setting changed after that build reaches the
 * helix only through another RulesLoaded.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/HelixBeamProjectileConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Projectiles/HelixBeamProjectile.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ProjectileShot.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Takes the colour channels from the firer and the alpha from the rules: an owner colour of
// 0xFF3366CC with 0x80FFFFFF gives 0x803366CC.
ArgbColor OwnerColourWithAlpha(const ProjectileArgs& args, ArgbColor alphaFrom) {
    return ArgbColor((FirerColour(args).Argb & 0x00FFFFFFu) | (alphaFrom.Argb & 0xFF000000u));
}

} // namespace

const TypeInfo& HelixBeamProjectileConfig::StaticType() {
    using C = HelixBeamProjectileConfig;
    // Bound once, on the first call, and reused by later ones. A new setting needs a Field entry
    // here as well as its member.
    static const TypeInfo& info = TypeInfo::Describe<C>("HelixBeamProjectile")
                                      .Base<ProjectileDefinition>()
                                      .Field("HitImage", &C::HitImage)
                                      .Field("HitSequence", &C::HitSequence)
                                      .Field("HitPalette", &C::HitPalette)
                                      .Field("DamageAlongBeam", &C::DamageAlongBeam)
                                      .Field("Inaccuracy", &C::Inaccuracy)
                                      .Field("InaccuracyKind", &C::InaccuracyKind)
                                      .Field("Blockable", &C::Blockable)
                                      .Field("Duration", &C::Duration)
                                      .Field("BeamDepthOffset", &C::BeamDepthOffset)
                                      .Field("BeamWidth", &C::BeamWidth)
                                      .Field("BeamDrawMode", &C::BeamDrawMode)
                                      .Field("BeamColour", &C::BeamColour)
                                      .Field("BeamUsesOwnerColour", &C::BeamUsesOwnerColour)
                                      .Field("BeamAlphaPerTick", &C::BeamAlphaPerTick)
                                      .Field("HelixThickness", &C::HelixThickness)
                                      .Field("HelixRadius", &C::HelixRadius)
                                      .Field("HelixPitch", &C::HelixPitch)
                                      .Field("HelixRadiusPerTick", &C::HelixRadiusPerTick)
                                      .Field("HelixAlphaPerTick", &C::HelixAlphaPerTick)
                                      .Field("HelixAnglePerTick", &C::HelixAnglePerTick)
                                      .Field("HelixStepsPerCycle", &C::HelixStepsPerCycle)
                                      .Field("HelixColour", &C::HelixColour)
                                      .Field("HelixUsesOwnerColour", &C::HelixUsesOwnerColour)
                                      .Creatable();
    return info;
}

std::unique_ptr<WorldEffect> HelixBeamProjectileConfig::Create(const ProjectileArgs& args) const {
    // Both colours are settled at launch and stored in the projectile, so a beam already fired is
    // not recoloured if the firer's colour changes.
    const ArgbColor beam = BeamUsesOwnerColour ? OwnerColourWithAlpha(args, BeamColour) : BeamColour;
    const ArgbColor helix = HelixUsesOwnerColour ? OwnerColourWithAlpha(args, HelixColour) : HelixColour;
    return std::make_unique<HelixBeamProjectile>(args, *this, beam, helix);
}

void HelixBeamProjectileConfig::RulesLoaded() {
    // Both divide the beam's geometry.
    if (HelixPitch.Length < 1)
        throw ContentError(fmt::format("HelixBeam: HelixPitch is {}; it must be 1 or more.", HelixPitch.Length));
    // A value of 1 passes and makes each step a full turn of 1024 units; 0 would divide by zero in
    // ComputeVectors.
    if (HelixStepsPerCycle < 1)
        throw ContentError(
            fmt::format("HelixBeam: HelixStepsPerCycle is {}; it must be 1 or more.", HelixStepsPerCycle));
    CheckInaccuracyKind("InaccuracyKind", InaccuracyKind);
    // Reached only when the checks above have passed. The next Helix call rebuilds the object from
    // the current settings.
    helix_.reset();
}

std::shared_ptr<const HelixSettings> HelixBeamProjectileConfig::Helix() const {
    // The object is built lazily, which a const method can do because helix_ is mutable.
    if (helix_ == nullptr) {
        auto settings = std::make_shared<HelixSettings>();
        settings->Width = HelixThickness.Length;
        settings->BaseRadius = HelixRadius.Length;
        settings->RadiusGrowth = HelixRadiusPerTick.Length;
        settings->AlphaChange = HelixAlphaPerTick;
        settings->PhaseStep = HelixAnglePerTick.Angle();
        settings->PointsPerCycle = HelixStepsPerCycle;
        // Stored only once it is completely filled, and as a pointer to const, so the beams of
        // this config can share it.
        helix_ = std::move(settings);
    }
    return helix_;
}

} // namespace Veltor::Common
