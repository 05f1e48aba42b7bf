/*
 * Decides whether an entity can be attacked, hands out the ContactAttackAction that carries the
 * attack out, and holds the flag token for it. The action calls back into this component to grant
 * and revoke the flag, so the token lives here and not in the action.
 */
#include "Veltor.Mods.Yarv2/Weapons/ContactFlagAttack.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Yarv2/Weapons/ContactAttackAction.h"

namespace Veltor::Yarv2 {

bool ContactFlagAttack::CanAttackTarget(SimEntity& entity, const CommandTarget& target) const {
    if (target.Kind() != TargetKind::Entity) return false;
    // The cells are compared only when both entities have a position. A target that fails this
    // shortcut, even one in the same cell, still gets the ordinary reach test below.
    if (entity.Position() != nullptr && target.TargetEntity()->Position() != nullptr &&
        entity.Location() == target.TargetEntity()->Location() && CanTarget(target, false, false))
        return true;
    return CanReachTarget(target, false);
}

bool ContactFlagAttack::CanAttackNow(SimEntity& entity, const CommandTarget& target) const {
    return target.Kind() == TargetKind::Entity && AttackComponent::CanAttackNow(entity, target);
}

std::shared_ptr<EntityAction> ContactFlagAttack::GetAttackAction(SimEntity& entity, Common::AttackSource,
                                                                 const CommandTarget& target, bool, bool,
                                                                 std::optional<ArgbColor> lineColour) {
    return std::make_shared<ContactAttackAction>(entity, target, 0, lineColour, *this);
}

// The token stored here is what RevokeContactFlag later hands back, so both must use the same
// member.
void ContactFlagAttack::GrantContactFlag(SimEntity& entity) {
    ConditionalComponent::ObtainFlag(entity, config_->ContactFlag, contactToken_);
}

void ContactFlagAttack::RevokeContactFlag(SimEntity& entity) {
    ConditionalComponent::GiveBackFlag(entity, contactToken_);
}

const TypeInfo& ContactFlagAttack::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ContactFlagAttack>("ContactFlagAttack")
                                      .Base<Common::AttackComponent>()
                                      .NonPublicField("contactToken", &ContactFlagAttack::contactToken_)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
