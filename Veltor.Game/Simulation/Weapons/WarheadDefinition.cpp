/*
 * Decides whom a warhead may affect and whether an impact counts as airborne, and describes the
 * fields that rules text can set. The entity test and the frozen image test both go through the
 * same relation check first and the target type check last, differing in where owner and types
 * come from. Nothing here changes the warhead, so the answers depend on its loaded fields and the
 * arguments.
 */
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

// Starts from the weapon's own default types, so a warhead whose rules give no ValidTargets
// accepts Ground and Water but not Air.
WarheadDefinition::WarheadDefinition() : ValidTargets(TargetTypeSet(WeaponDefinition::DefaultValidTargets)) {}

const TypeInfo& WarheadDefinition::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WarheadDefinition>("WarheadDefinition")
                                      .Field("Delay", &WarheadDefinition::Delay)
                                      .Field("ValidTargets", &WarheadDefinition::ValidTargets)
                                      .Field("InvalidTargets", &WarheadDefinition::InvalidTargets)
                                      .Field("ValidRelations", &WarheadDefinition::ValidRelations)
                                      .Field("AffectsSource", &WarheadDefinition::AffectsSource)
                                      .Field("AirThreshold", &WarheadDefinition::AirThreshold)
                                      .Field("OverlayColour", &WarheadDefinition::OverlayColour);
    return info;
}

// An invalid type outweighs a valid one: with Ground valid and Wall invalid, a victim that is both
// is refused.
bool WarheadDefinition::IsValidTarget(TargetTypeSet types) const noexcept {
    return ValidTargets.Overlaps(types) && !InvalidTargets.Overlaps(types);
}

bool WarheadDefinition::RelationAllowed(const SimEntity& source, const ParticipantObject* victimOwner) const {
    const ParticipantObject* sourceOwner = source.Owner();
    if (sourceOwner == nullptr) throw NullReferenceError("The warhead's firer has no owner.");
    if (victimOwner == nullptr) throw NullReferenceError("The warhead's victim has no owner.");
    int32_t relation = static_cast<int32_t>(sourceOwner->StanceToward(victimOwner));
    // Passes when the stance has no bit outside the mask. With ValidRelations 5, an ally gives 4 &
    // ~5 = 0 and passes, while a neutral gives 2 & ~5 = 2 and fails.
    return (relation & ~ValidRelations) == 0;
}

bool WarheadDefinition::IsValidAgainst(const SimEntity& victim, const SimEntity& source) const {
    if (!AffectsSource && &victim == &source) return false;
    if (!RelationAllowed(source, victim.Owner())) return false;
    return IsValidTarget(victim.CollectFromEnabledComponents());
}

bool WarheadDefinition::IsValidAgainstFrozen(const FrozenImage& image, const SimEntity& source) const {
    // Must come before RelationAllowed, which throws for a missing victim owner.
    if (image.Owner() == nullptr) return false;
    if (!RelationAllowed(source, image.Owner())) return false;
    return IsValidTarget(image.TargetTypes());
}

bool WarheadDefinition::IsInAir(const SimulationWorld& world, Int3Position position) const {
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The warhead's world has no map.");
    // Strictly above: with the default threshold, 128 is still on the ground and 129 is in the
    // air.
    return map->HeightAboveTerrain(position) > AirThreshold.Length;
}

} // namespace Veltor
