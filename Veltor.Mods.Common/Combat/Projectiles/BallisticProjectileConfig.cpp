/*
 * Describes the settings of the ballistic shot to the type system, checks them once the rules are
 * loaded, and creates the projectiles. RulesLoaded turns bad settings into content errors at load
 * time, before a launch draws from the lists; SpeedValues and LaunchAngleValues serve both that
 * check and the draws in the projectile's constructor, so both see the same numbers.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/BallisticProjectileConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Projectiles/BallisticProjectile.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ProjectileShot.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"

#include <algorithm>

namespace Veltor::Common {

// A setting is known under the name given here, so a new member needs its own Field line, and
// renaming one changes what the rules must write. The contrail settings come in through Base and
// are not repeated.
const TypeInfo& BallisticProjectileConfig::StaticType() {
    using C = BallisticProjectileConfig;
    // A function-local static, so the description is built once, on the first call.
    static const TypeInfo& info = TypeInfo::Describe<C>("BallisticProjectile")
                                      .Base<ContrailShotDefinition>()
                                      .Field("Speed", &C::Speed)
                                      .Field("Image", &C::Image)
                                      .Field("Sequences", &C::Sequences)
                                      .Field("Palette", &C::Palette)
                                      .Field("TrailImage", &C::TrailImage)
                                      .Field("TrailSequences", &C::TrailSequences)
                                      .Marker(SequenceReferenceMarker{"TrailSequences", "TrailImage", false, true})
                                      .Field("TrailPalette", &C::TrailPalette)
                                      .Field("LaunchAngle", &C::LaunchAngle)
                                      .Field("BounceSounds", &C::BounceSounds)
                                      .Field("InvalidBounceTerrain", &C::InvalidBounceTerrain)
                                      .Field("Inaccuracy", &C::Inaccuracy)
                                      .Field("InaccuracyKind", &C::InaccuracyKind)
                                      .Field("PaletteIsPlayerPalette", &C::PaletteIsPlayerPalette)
                                      .Field("Shadow", &C::Shadow)
                                      .Field("ShadowColour", &C::ShadowColour)
                                      .Field("TrailInterval", &C::TrailInterval)
                                      .Field("TrailDelay", &C::TrailDelay)
                                      .Field("TrailPaletteIsPlayerPalette", &C::TrailPaletteIsPlayerPalette)
                                      .Field("Blockable", &C::Blockable)
                                      .Field("Width", &C::Width)
                                      .Field("BounceCount", &C::BounceCount)
                                      .Field("BounceRangeModifier", &C::BounceRangeModifier)
                                      .Field("ValidBounceBlockerRelationships", &C::ValidBounceBlockerRelationships)
                                      .Field("TargetHeightOffset", &C::TargetHeightOffset)
                                      .Creatable();
    return info;
}

// The shot keeps a pointer to this object and goes on reading settings such as Width, BounceCount
// and TrailDelay while it flies, so a later change here would reach shots already in the air.
std::unique_ptr<WorldEffect> BallisticProjectileConfig::Create(const ProjectileArgs& args) const {
    return std::make_unique<BallisticProjectile>(args, *this);
}

// Keeps the order and number of the entries; an empty list stays empty and is left for RulesLoaded
// to reject.
std::vector<int32_t> BallisticProjectileConfig::SpeedValues() const {
    std::vector<int32_t> values;
    for (WorldLength speed : Speed) values.push_back(speed.Length);
    return values;
}

std::vector<int32_t> BallisticProjectileConfig::LaunchAngleValues() const {
    std::vector<int32_t> values;
    for (TurnAngle angle : LaunchAngle) values.push_back(angle.Angle());
    return values;
}

void BallisticProjectileConfig::RulesLoaded() {
    // The last argument decides whether 0 is refused: a speed of 0 would never cover the distance,
    // while a launch angle of 0 is an ordinary straight flight.
    CheckLaunchValues("Speed", SpeedValues(), true);
    CheckLaunchValues("LaunchAngle", LaunchAngleValues(), false);
    CheckInaccuracyKind("InaccuracyKind", InaccuracyKind);
    // With an image set, the projectile's constructor draws one of these sequences without a
    // fallback, so the list must not be empty. The default list has one entry; the error arises
    // only when the rules clear it.
    if (!Image.empty() && Sequences.empty())
        throw ContentError("Ballistic: Sequences needs at least one sequence for the image.");
    if (!TrailImage.empty() && TrailSequences.empty())
        throw ContentError("Ballistic: TrailSequences needs at least one sequence for the trail image.");
}

} // namespace Veltor::Common
