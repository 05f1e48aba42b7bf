/*
 * Keeps an attack component supplied with one target and ends when the target is no longer valid
 * or the component lets go of it. Tick returns true to end the action and false to be run again;
 * started_ records that the target has been handed over, and both the test for a dropped target
 * and OnLastRun depend on it.
 */
#include "Veltor.Mods.Tesk/Rules/Combat/HoldTargetAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Movement/Actions/SingleTargetLine.h"
#include "Veltor.Mods.Tesk/Rules/Combat/HoldingAttackComponent.h"

namespace Veltor::Tesk {

HoldTargetAction::HoldTargetAction(SimEntity& entity, CommandTarget target, bool forced,
                                   std::optional<ArgbColor> lineColour)
    : attacker_(&entity.Get<HoldingAttackComponent>()), target_(std::move(target)), forced_(forced),
      lineColour_(lineColour) {}

bool HoldTargetAction::Tick(SimEntity& entity) {
    if (IsCanceling()) return true;
    if (!target_.IsValidFor(entity.Owner())) return true;
    if (attacker_->IsDisabled()) return false;
    if (attacker_->ChooseArmaments(target_, forced_).empty()) return false;
    // An empty target means the component dropped it, but only after the first Assign; before that
    // it says nothing about this action.
    if (started_ && attacker_->CurrentTarget().Kind() == TargetKind::None) return true;
    attacker_->Assign(target_);
    started_ = true;
    return false;
}

void HoldTargetAction::OnLastRun(SimEntity&) {
    // An action that never handed its target over leaves alone whatever target the component
    // holds.
    if (started_) attacker_->SetCurrentTarget(CommandTarget::None);
}

Generator<Common::TargetLineNode> HoldTargetAction::TargetLineNodes(const SimEntity&) const {
    return Common::SingleTargetLine(target_, lineColour_);
}

const TypeInfo& HoldTargetAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HoldTargetAction>("HoldTargetAction")
                                      .Base<EntityAction>()
                                      .Interface<Common::TargetLineSource>();
    return info;
}

} // namespace Veltor::Tesk
