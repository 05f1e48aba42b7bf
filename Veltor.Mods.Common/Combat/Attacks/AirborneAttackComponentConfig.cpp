/*
 * Checks, when the rules are loaded, that a kind with this attack can fly and can turn as its
 * attack style needs, and creates the component. A kind that breaks these rules is thus reported
 * by name at loading instead of having an attack that is never ready.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AirborneAttackComponentConfig.h"

#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/AirborneAttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackTurretConfig.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

void AirborneAttackComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // An owner without a descriptor passes, as there is nothing to look the mover up in.
    if (owner.Descriptor != nullptr && owner.Descriptor->GetConfigOrDefault<AirMoverConfig>() == nullptr)
        throw ContentError(fmt::format("{} attacks from the air but has no flying mover.", owner.Name));
    // Gets the descriptor even when it is null. The base's own checks come last, so a missing
    // mover is reported before anything they find.
    AttackTurretConfig::CheckStrafeTurnSpeed(AttackStyle, owner.Descriptor, owner.Name);
    TrackingAttackComponentConfig::RuleSetLoaded(rules, owner);
}

// The component keeps a pointer to this configuration, so the configuration has to outlive it.
std::unique_ptr<Object> AirborneAttackComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AirborneAttackComponent>(context.Entity(), *this);
}

const TypeInfo& AirborneAttackComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AirborneAttackComponentConfig>("AirborneAttackComponentConfig")
                                      .Base<TrackingAttackComponentConfig>()
                                      .Field("AttackStyle", &AirborneAttackComponentConfig::AttackStyle)
                                      .Field("StrafeLength", &AirborneAttackComponentConfig::StrafeLength)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
