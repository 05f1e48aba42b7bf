/*
 * The held target decides what happens here: GetAttackAction returns an action that carries the
 * target but fires nothing, and the shots come from Tick. Tick passes through the base class
 * first, then through the target's validity, the disabled state, reach and readiness, and leaves
 * at the first test that fails. A stop order or an invalid target sets currentTarget_ back to
 * CommandTarget::None, which later ticks treat as idle.
 */
#include "Veltor.Mods.Tesk/Rules/Combat/HoldingAttackComponent.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Rules/Combat/HoldTargetAction.h"

namespace Veltor::Tesk {

void HoldingAttackComponent::Assign(CommandTarget target) {
    currentTarget_ = std::move(target);
    heldTicks_ = 0;
    hasFired_ = false;
}

std::shared_ptr<EntityAction> HoldingAttackComponent::GetAttackAction(SimEntity& entity, Common::AttackSource,
                                                                      const CommandTarget& target, bool, bool forced,
                                                                      std::optional<ArgbColor> lineColour) {
    return std::make_shared<HoldTargetAction>(entity, target, forced, lineColour);
}

// Clears the target only: heldTicks_ and hasFired_ keep their last values until the next Assign.
void HoldingAttackComponent::OnStopCommand(SimEntity& entity) {
    AttackComponent::OnStopCommand(entity);
    currentTarget_ = CommandTarget::None;
}

void HoldingAttackComponent::Tick(SimEntity& entity) {
    AttackComponent::Tick(entity);
    if (currentTarget_.Kind() == TargetKind::None) {
        SetIsAttacking(false);
        return;
    }
    if (!currentTarget_.IsValidFor(entity.Owner())) {
        currentTarget_ = CommandTarget::None;
        SetIsAttacking(false);
        return;
    }
    SetIsAttacking(!IsDisabled());
    if (IsDisabled()) return;
    // Counted before the reach test, so ticks spent out of reach count too: 10 enabled ticks with
    // the target in reach for the last 4 give 10.
    ++heldTicks_;
    if (!CanReachTarget(currentTarget_, false) || !CanAttackNow(entity, currentTarget_)) return;
    FireWeapons(entity, currentTarget_);
    hasFired_ = true;
}

const TypeInfo& HoldingAttackComponent::StaticType() {
    using C = HoldingAttackComponent;
    static const TypeInfo& info = TypeInfo::Describe<C>("HoldingAttackComponent")
                                      .Base<Common::AttackComponent>()
                                      .Property("HeldTicks", &C::HeldTicks, &C::SetHeldTicks)
                                      .Synced()
                                      .Property("HasFired", &C::HasFired, &C::SetHasFired)
                                      .Synced();
    return info;
}

} // namespace Veltor::Tesk
