/*
 * Holds back an attack until enough charge has built up over the ticks. CanAttackNow notes in
 * charging_ that an attack is being tried, and the next Tick turns that note into gain or loss and
 * clears it. The two shot notices set the charge back to 0.
 */
#include "Veltor.Mods.Common/Combat/Attacks/ChargedAttackComponent.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/ReadyCheckApproachAction.h"

#include <algorithm>

namespace Veltor::Common {

ChargedAttackComponent::ChargedAttackComponent(SimEntity& entity, const ChargedAttackComponentConfig& config)
    : AttackComponent(entity, config), config_(&config) {}

bool ChargedAttackComponent::CanAttackNow(SimEntity& entity, const CommandTarget& target) const {
    // Noted before the charge is compared: an attempt refused only for lack of charge must still
    // count, or the charge would never begin to rise.
    charging_ = AttackComponent::CanAttackNow(entity, target) && CanReachTarget(target, true);
    if (chargeAmount_ < config_->ChargeNeeded) return false;
    return charging_;
}

void ChargedAttackComponent::Tick(SimEntity& entity) {
    const std::shared_ptr<EntityAction> current = entity.CurrentAction();
    const bool charging = charging_ && current != nullptr && TypeCast<AttackApproachAction>(current.get()) != nullptr;
    // The readiness test of this tick's attack sets it again.
    charging_ = false;
    const int32_t next = charging ? chargeAmount_ + config_->ChargeGain : chargeAmount_ - config_->ChargeLoss;
    // With 50 needed and a gain of 3, 49 becomes 50 and not 52; a loss never goes below 0. The
    // inner max keeps the upper bound from being negative, which std::clamp does not allow.
    chargeAmount_ = std::clamp(next, 0, std::max(config_->ChargeNeeded, 0));
    // The token shows whether the flag is held, so it is granted and revoked once per change and
    // not on each tick.
    if (chargeAmount_ > 0 && chargingToken_ == NoFlagToken)
        chargingToken_ = entity.GrantFlag(config_->ChargingFlagName);
    else if (chargeAmount_ == 0 && chargingToken_ != NoFlagToken)
        chargingToken_ = entity.RevokeFlag(chargingToken_);
    AttackComponent::Tick(entity);
}

std::shared_ptr<EntityAction> ChargedAttackComponent::GetAttackAction(SimEntity& entity, AttackSource,
                                                                      const CommandTarget& target, bool allowMove,
                                                                      bool forced,
                                                                      std::optional<ArgbColor> lineColour) {
    return std::make_shared<ReadyCheckApproachAction>(entity, target, allowMove, forced, lineColour);
}

// Leaves the flag alone: the next Tick revokes it only if the charge is still 0 after that tick's
// gain or loss. Attacking clears the charge again, so anything gained between the two notices is
// lost too.
void ChargedAttackComponent::PreparingAttack(SimEntity&, const CommandTarget&, WeaponMount&, const BarrelPose&) {
    chargeAmount_ = 0;
}

void ChargedAttackComponent::Attacking(SimEntity&, const CommandTarget&, WeaponMount&, const BarrelPose&) {
    chargeAmount_ = 0;
}

const TypeInfo& ChargedAttackComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ChargedAttackComponent>("ChargedAttackComponent")
                                      .Base<AttackComponent>()
                                      .Interface<AttackNotice>();
    return info;
}

} // namespace Veltor::Common
