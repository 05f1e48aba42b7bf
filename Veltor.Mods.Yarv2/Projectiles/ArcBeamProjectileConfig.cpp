/*
 * Describes the arc beam's content fields, checks their values and builds the projectile for a
 * launch. RulesLoaded looks at the projectile's own values, while WeaponLoaded needs the weapon as
 * well, since the range is stored there. Create settles the beam's colour and passes this config
 * on by reference, so the config has to outlive the beams it makes.
 */
#include "Veltor.Mods.Yarv2/Projectiles/ArcBeamProjectileConfig.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Projectiles/ArcBeamProjectile.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

const TypeInfo& ArcBeamProjectileConfig::StaticType() {
    using C = ArcBeamProjectileConfig;
    // A function-local static is initialised once, on the first call, and later calls hand back
    // the same description.
    static const TypeInfo& info = TypeInfo::Describe<C>("ArcBeamProjectile")
                                      .Base<ProjectileDefinition>()
                                      .Field("HitAnimationImage", &C::HitAnimationImage)
                                      .Field("HitAnimationSequence", &C::HitAnimationSequence)
                                      .Field("HitAnimationPalette", &C::HitAnimationPalette)
                                      .Field("Width", &C::Width)
                                      .Field("DepthOffset", &C::DepthOffset)
                                      .Field("Duration", &C::Duration)
                                      .Field("LaunchAngle", &C::LaunchAngle)
                                      .Field("Segments", &C::Segments)
                                      .Field("UseOwnerColour", &C::UseOwnerColour)
                                      .Field("Colour", &C::Colour)
                                      .Field("TrackTarget", &C::TrackTarget)
                                      .Field("Inaccuracy", &C::Inaccuracy)
                                      .Field("Blockable", &C::Blockable)
                                      .Creatable();
    return info;
}

std::unique_ptr<WorldEffect> ArcBeamProjectileConfig::Create(const ProjectileArgs& args) const {
    ArgbColor colour = Colour;
    if (UseOwnerColour) {
        // The firer is tested before its owner is asked for, so a launch without firer gives this
        // error instead of a null access. With UseOwnerColour off, neither is looked at here.
        if (args.Firer == nullptr || args.Firer->Owner() == nullptr)
            throw NullReferenceError("An arc beam in the owner's colour needs the owner of the entity that fired it.");
        // This replaces Colour completely, its alpha included.
        colour = args.Firer->Owner()->Colour();
    }
    return std::make_unique<ArcBeamProjectile>(args, *this, colour);
}

void ArcBeamProjectileConfig::RulesLoaded() {
    // The arc is drawn in that many steps.
    if (Segments < 1) throw ContentError(fmt::format("ArcBeam: Segments is {}; it must be 1 or more.", Segments));
}

void ArcBeamProjectileConfig::WeaponLoaded(const WeaponDefinition& weapon) {
    // Both parts have to hold: an inaccuracy of 128 on range 0 is refused, while inaccuracy 0 on
    // range 0 passes, as no share of the range is needed then.
    if (Inaccuracy.Length > 0 && weapon.Range.Length == 0)
        throw ContentError(fmt::format("ArcBeam: Inaccuracy is {} on a weapon without Range; the spread is a share "
                                       "of the range.",
                                       Inaccuracy.Length));
}

} // namespace Veltor::Yarv2
