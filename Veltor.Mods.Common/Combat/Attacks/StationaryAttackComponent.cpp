/*
 * Builds the attack action of a stationary attack component and registers the component's type as
 * a kind of AttackComponent.
 */
#include "Veltor.Mods.Common/Combat/Attacks/StationaryAttackComponent.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/StationaryAttackAction.h"

namespace Veltor::Common {

std::shared_ptr<EntityAction> StationaryAttackComponent::GetAttackAction(SimEntity&, AttackSource,
                                                                         const CommandTarget& target, bool allowMove,
                                                                         bool forced,
                                                                         std::optional<ArgbColor> lineColour) {
    // The entity and the source play no part here. The action keeps a plain pointer to this
    // component, so the component has to outlive it.
    return std::make_shared<StationaryAttackAction>(*this, target, allowMove, forced, lineColour);
}

const TypeInfo& StationaryAttackComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<StationaryAttackComponent>("StationaryAttackComponent").Base<AttackComponent>();
    return info;
}

} // namespace Veltor::Common
