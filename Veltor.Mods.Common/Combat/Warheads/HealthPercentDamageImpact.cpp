/*
 * Replaces the damage step of TargetDamageImpact and leaves the choice of victims to the base
 * class. The victim's configured hit points are the starting amount, and Damage joins the
 * percentage modifiers instead of being the amount itself.
 */
#include "Veltor.Mods.Common/Combat/Warheads/HealthPercentDamageImpact.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Health/HitPointsConfig.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

namespace Veltor::Common {

const TypeInfo& HealthPercentDamageImpact::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HealthPercentDamageImpact>("HealthPercentDamageWarhead")
                                      .Base<TargetDamageImpact>()
                                      .Creatable();
    return info;
}

void HealthPercentDamageImpact::InflictDamage(SimEntity& victim, SimEntity& source, const HitShapeHolder& shape,
                                              const ImpactArgs& args) {
    const EntityDescriptor* descriptor = victim.Descriptor();
    if (descriptor == nullptr || !descriptor->HasConfig<HitPointsConfig>())
        throw NullReferenceError("The victim of a health percentage warhead has no health configuration.");
    // These are the configured points, not the current health, so a wounded victim takes as much
    // as a fresh one. With several health configurations the first one counts.
    int32_t points = descriptor->ConfigsOfType<HitPointsConfig>().front()->HitPoints();
    std::vector<int32_t> modifiers = DamageModifiersOf(args);
    // Example without other modifiers: 400 hit points, Damage 25 and a versus value of 50 give
    // 400, then 100, then 50.
    modifiers.push_back(Damage);
    modifiers.push_back(DamageVersus(victim, shape, args));
    victim.ApplyDamage(&source, DamageRecord(DamageTypes, ApplyPercentModifiers(points, modifiers)));
}

} // namespace Veltor::Common
