/*
 * Describes the settings of the flightless shot to the type system, checks them after loading and
 * creates the projectile that carries them out.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/InstantImpactProjectileConfig.h"

#include "Veltor.Mods.Common/Combat/Projectiles/InstantImpactProjectile.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ProjectileShot.h"

namespace Veltor::Common {

const TypeInfo& InstantImpactProjectileConfig::StaticType() {
    // Bound on the first call and reused afterwards; a setting is tied to its member by the name
    // given here.
    static const TypeInfo& info = TypeInfo::Describe<InstantImpactProjectileConfig>("InstantImpactProjectile")
                                      .Base<ProjectileDefinition>()
                                      .Field("Inaccuracy", &InstantImpactProjectileConfig::Inaccuracy)
                                      .Field("InaccuracyKind", &InstantImpactProjectileConfig::InaccuracyKind)
                                      .Field("Blockable", &InstantImpactProjectileConfig::Blockable)
                                      .Field("Width", &InstantImpactProjectileConfig::Width)
                                      .Creatable();
    return info;
}

std::unique_ptr<WorldEffect> InstantImpactProjectileConfig::Create(const ProjectileArgs& args) const {
    // The projectile keeps a pointer to this config, so it reads Blockable and Width when it
    // ticks, not at launch.
    return std::make_unique<InstantImpactProjectile>(args, *this);
}

void InstantImpactProjectileConfig::RulesLoaded() { CheckInaccuracyKind("InaccuracyKind", InaccuracyKind); }

} // namespace Veltor::Common
