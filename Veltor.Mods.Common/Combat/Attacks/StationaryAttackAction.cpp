/*
 * Attacks a target without issuing any movement itself. Each tick resolves the target again for
 * the entity's owner, checks it, and passes it to the attack component to fire at. The action runs
 * until it is cancelled or the target becomes invalid or out of reach.
 */
#include "Veltor.Mods.Common/Combat/Attacks/StationaryAttackAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetIdentity.h"
#include "Veltor.Mods.Common/Helpers/TargetResolution.h"
#include "Veltor.Mods.Common/Movement/Actions/SingleTargetLine.h"

namespace Veltor::Common {

// The attack component is held by address and must outlive the action.
StationaryAttackAction::StationaryAttackAction(AttackComponent& attack, CommandTarget target, bool allowMove,
                                               bool forced, std::optional<ArgbColor> lineColour)
    : attack_(&attack), target_(std::move(target)), allowMove_(allowMove), forced_(forced), lineColour_(lineColour) {}

bool StationaryAttackAction::Tick(SimEntity& entity) {
    // Without an owner there is no viewer to resolve for, so the target stays as it was.
    if (const ParticipantObject* owner = entity.Owner()) {
        bool hidden = false;
        target_ = ResolveTargetForViewer(target_, *owner, hidden);
    }
    if (IsCanceling()) return true;
    if (!target_.IsValidFor(entity.Owner())) return true;
    if (!attack_->CanReachTarget(target_, allowMove_)) return true;
    attack_->FireWeapons(entity, target_);
    // The action goes on whether or not anything was fired, so weapons that are not ready do not
    // end it.
    return false;
}

void StationaryAttackAction::StanceChanged(SimEntity& entity, AutoTargetComponent& targeting, int32_t oldStance,
                                           int32_t newStance) {
    // Only the target is dropped here; ending the action is left to the checks in the next Tick.
    if (LevelFallRejects(entity, targeting, target_, forced_, oldStance, newStance)) target_ = CommandTarget::None;
}

Generator<TargetLineNode> StationaryAttackAction::TargetLineNodes(const SimEntity&) const {
    return SingleTargetLine(target_, lineColour_);
}

const TypeInfo& StationaryAttackAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StationaryAttackAction>("StationaryAttackAction")
                                      .Base<EntityAction>()
                                      .Interface<StanceChangeListener>()
                                      .Interface<TargetLineSource>();
    return info;
}

} // namespace Veltor::Common
