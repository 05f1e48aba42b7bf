/*
 * Turns the ratio of hit points to maximum into a percentage and prompts the owner's supply
 * balance when damage events arrive. Health is looked up once at creation, while the balance
 * belongs to the owner and is fetched again on entering the world and on a change of owner. The
 * percentage is computed on demand and not cached, so a damage event has only to make the balance
 * update the entity.
 */
#include "Veltor.Mods.Common/Economy/HealthSupplyModifier.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/Health/Health.h"

namespace Veltor::Common {

std::unique_ptr<Object> HealthSupplyModifierConfig::Create(EntityInitContext&) const {
    return std::make_unique<HealthSupplyModifier>();
}

const TypeInfo& HealthSupplyModifierConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HealthSupplyModifierConfig>("HealthSupplyModifierConfig")
                                      .Base<ComponentConfig>()
                                      .Creatable();
    return info;
}

int32_t HealthSupplyModifier::Percentage() const {
    // Also covers calls before Created has run, and keeps a zero divisor from the division below.
    // Otherwise 150 of 400 hit points give 15000 / 400 = 37, and 1 of 300 gives 0.
    if (health_ == nullptr || health_->MaxHitPoints() == 0) return 100;
    // 64 bits: hit points * 100 leaves the int32 range above about 21
    // million hit points.
    return SaturatingCast<int32_t>(static_cast<int64_t>(health_->HitPoints()) * 100 / health_->MaxHitPoints());
}

void HealthSupplyModifier::Created(SimEntity& entity) {
    health_ = entity.GetOrDefault<Health>();
    balance_ = SupplyBalanceComponent::Of(entity.Owner());
}

void HealthSupplyModifier::AddedToWorld(SimEntity& entity) { balance_ = SupplyBalanceComponent::Of(entity.Owner()); }

void HealthSupplyModifier::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    // Later damage must reach the new owner's balance; the old pointer would update the former
    // owner's.
    balance_ = SupplyBalanceComponent::Of(newOwner);
}

void HealthSupplyModifier::OnDamaged(SimEntity& entity, const DamageEvent&) {
    if (balance_ != nullptr) balance_->UpdateEntity(entity);
}

const TypeInfo& HealthSupplyModifier::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HealthSupplyModifier>("HealthSupplyModifier")
                                      .Interface<SupplyPercentModifier>()
                                      .Interface<CreatedListener>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<DamageListener>();
    return info;
}

} // namespace Veltor::Common
