/*
 * Adds a facing test, with the configured aim tolerance, to the base component's readiness test,
 * and answers each request for an attack with a new AttackApproachAction.
 */
#include "Veltor.Mods.Common/Combat/Attacks/FacingAttackComponent.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackApproachAction.h"

namespace Veltor::Common {

bool FacingAttackComponent::CanAttackNow(SimEntity& entity, const CommandTarget& target) const {
    // The base test runs first, and the facing test is skipped when it fails, so a target the base
    // refuses is refused however well the entity faces it.
    return AttackComponent::CanAttackNow(entity, target) && IsFacingTarget(entity, target, AttackConfig().AimTolerance);
}

std::shared_ptr<EntityAction> FacingAttackComponent::GetAttackAction(SimEntity& entity, AttackSource,
                                                                     const CommandTarget& target, bool allowMove,
                                                                     bool forced, std::optional<ArgbColor> lineColour) {
    return std::make_shared<AttackApproachAction>(entity, target, allowMove, forced, lineColour);
}

const TypeInfo& FacingAttackComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FacingAttackComponent>("FacingAttackComponent").Base<AttackComponent>();
    return info;
}

} // namespace Veltor::Common
