/*
 * Puts the component's own readiness test in front of the base action's firing step.
 */
#include "Veltor.Mods.Common/Combat/Attacks/ReadyCheckApproachAction.h"

#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"

namespace Veltor::Common {

void ReadyCheckApproachAction::FireWeapons(SimEntity& entity, AttackComponent& attack,
                                           std::span<WeaponMount* const> weapons) {
    // A component that is not ready skips this call only; nothing is reported back, so a later
    // call can still fire.
    if (!attack.CanAttackNow(entity, Target())) return;
    AttackApproachAction::FireWeapons(entity, attack, weapons);
}

const TypeInfo& ReadyCheckApproachAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ReadyCheckApproachAction>("ReadyCheckApproachAction").Base<AttackApproachAction>();
    return info;
}

} // namespace Veltor::Common
