/*
 * Holds every attack component to a valid aim tolerance when the rules load, and describes the
 * shared attack settings by name for the type system. RuleSetLoaded is the hook: it runs the base
 * class's step and then CheckAimTolerance, which throws a ContentError if the angle is too wide.
 * StaticType builds the description, linked to the base type's.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor::Common {

void AttackComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    TwoConditionComponentConfig::RuleSetLoaded(rules, owner);
    CheckAimTolerance();
}

void AttackComponentConfig::CheckAimTolerance() const {
    // The limit itself passes: 512, also the default, is accepted, while 513 throws.
    if (AimTolerance.Angle() > AimToleranceLimit)
        throw ContentError(fmt::format("AimTolerance is {}; it may be at most {} (half a turn).", AimTolerance.Angle(),
                                       AimToleranceLimit));
}

const TypeInfo& AttackComponentConfig::StaticType() {
    // Built on the first call and reused afterwards. A setting added to the class needs its own
    // Field entry here to become part of the description.
    static const TypeInfo& info = TypeInfo::Describe<AttackComponentConfig>("AttackComponentConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Field("WeaponGroups", &AttackComponentConfig::WeaponGroups)
                                      .Field("InRangeCursor", &AttackComponentConfig::InRangeCursor)
                                      .Field("OutOfRangeCursor", &AttackComponentConfig::OutOfRangeCursor)
                                      .Field("CommandNotification", &AttackComponentConfig::CommandNotification)
                                      .Field("OrderLineColour", &AttackComponentConfig::OrderLineColour)
                                      .Field("NeedsCellEntry", &AttackComponentConfig::NeedsCellEntry)
                                      .Field("FrozenTargetsInRange", &AttackComponentConfig::FrozenTargetsInRange)
                                      .Field("RefuseForcedTargeting", &AttackComponentConfig::RefuseForcedTargeting)
                                      .Field("FarTargetsNeedForce", &AttackComponentConfig::FarTargetsNeedForce)
                                      .Field("AimTolerance", &AttackComponentConfig::AimTolerance)
                                      .Field("FreeGroundTargeting", &AttackComponentConfig::FreeGroundTargeting);
    return info;
}

} // namespace Veltor::Common
