/*
 * Carries a toggle command to its place in the entity's action queue and applies it there, in the
 * first run; Tick then has nothing left to wait for.
 */
#include "Veltor.Mods.Common/Toggles/SelfChargingToggleAction.h"

#include "Veltor.Mods.Common/Toggles/SelfChargingToggle.h"

namespace Veltor::Common {

void SelfChargingToggleAction::OnFirstRun(SimEntity& entity) {
    // Tested here and not when queued, because charge and conditions may have changed while the
    // action waited.
    if (toggle_->CanToggle()) toggle_->Toggle(entity);
}

Generator<TargetLineNode> SelfChargingToggleAction::TargetLineNodes(const SimEntity& entity) const {
    std::shared_ptr<const EntityAction> next = NextAction();
    if (next == nullptr) co_return;
    for (const TargetLineNode& line : TargetLineNodesOf(std::move(next), entity)) co_yield line;
}

const TypeInfo& SelfChargingToggleAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SelfChargingToggleAction>("SelfChargingToggleAction")
                                      .Base<EntityAction>()
                                      .Interface<TargetLineSource>();
    return info;
}

} // namespace Veltor::Common
