/*
 * Heals a hurt entity in steps from Tick, using the Health found at creation. Two counters gate
 * each step: OnDamaged sets the delay, which must run out before the interval countdown moves
 * again. Both stand still while the entity is disabled or at or above the threshold.
 */
#include "Veltor.Mods.Common/Combat/Damage/SelfRepair.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/Health.h"

#include <algorithm>
#include <cstdint>

namespace Veltor::Common {

std::unique_ptr<Object> SelfRepairConfig::Create(EntityInitContext&) const {
    return std::make_unique<SelfRepair>(this);
}

const TypeInfo& SelfRepairConfig::StaticType() {
    using C = SelfRepairConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("SelfRepairConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("RepairKinds", &C::RepairKinds)
                                      .Field("RepairAmount", &C::RepairAmount)
                                      .Field("RepairCostPercent", &C::RepairCostPercent)
                                      .Field("Interval", &C::Interval)
                                      .Field("Threshold", &C::Threshold)
                                      .Field("DamageDelay", &C::DamageDelay)
                                      .Creatable();
    return info;
}

void SelfRepair::OnCreated(SimEntity& entity) {
    health_ = entity.GetOrDefault<Health>();
    ConditionalComponentOf::OnCreated(entity);
}

void SelfRepair::OnDamaged(SimEntity&, const DamageEvent& event) {
    // The repair itself arrives with a negative amount and so doesn't restart the delay. A new hit
    // sets the delay afresh rather than adding to what is left.
    if (event.Damage.Amount() >= 1) damageDelayLeft_ = Config().DamageDelay;
}

void SelfRepair::Tick(SimEntity& entity) {
    if (entity.IsDead() || IsDisabled()) return;
    if (health_ == nullptr) throw NullReferenceError("self-repair on an entity without hit points");
    const int64_t max = health_->MaxHitPoints();
    // The limit is rounded down and itself counts as healthy: with a Threshold of 50 and a maximum
    // of 99 it is 49, so repair starts at 48. The 64-bit product keeps large hit points from
    // overflowing.
    if (health_->HitPoints() >= static_cast<int64_t>(Config().Threshold) * max / 100) return;
    if (damageDelayLeft_ > 0) {
        --damageDelayLeft_;
        return;
    }
    // Starting from 0, the first pass repairs at once; after a reset to 5, four passes return here
    // and the fifth repairs.
    if (--countdown_ > 0) return;
    countdown_ = Config().Interval;
    // With RepairAmount 5, RepairCostPercent 10 and a maximum of 300 this is 5 + 30 = 35, dealt as
    // -35.
    const int64_t amount = Config().RepairAmount + static_cast<int64_t>(Config().RepairCostPercent) * max / 100;
    // Rules of extreme values heal (or hurt) as far as an int32 goes rather than wrap.
    const auto heal = static_cast<int32_t>(std::clamp<int64_t>(-amount, INT32_MIN, INT32_MAX));
    entity.ApplyDamage(&entity, DamageRecord(Config().RepairKinds, heal));
}

const TypeInfo& SelfRepair::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SelfRepair>("SelfRepair")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<DamageListener>();
    return info;
}

} // namespace Veltor::Common
