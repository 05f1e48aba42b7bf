/*
 * Starts, times and ends a protective stance, and answers damage, speed and sequence queries while
 * it holds. These hang on two fields: inStance_ says whether the stance holds, remaining_ how many
 * ticks it has left. With trigger kinds, a hit in OnDamaged starts it and Tick counts it down.
 * Without them, OnCreated and OnEnabled start it and OnDisabled ends it.
 */
#include "Veltor.Mods.Common/Combat/Reactions/CoverStance.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include <vector>

namespace Veltor::Common {

// Zero counts as a stance that ends, so it fails here too. So does the default StanceTicks of 100:
// leaving out TriggerKinds means setting a negative number, such as -1.
void CoverStanceConfig::CheckTriggers() {
    if (StanceTicks >= 0 && TriggerKinds.IsEmpty())
        throw ContentError("A cover stance without TriggerKinds is permanent: its StanceTicks must be negative.");
}

void CoverStanceConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    CheckTriggers();
    RotatingMountConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> CoverStanceConfig::Create(EntityInitContext&) const {
    return std::make_unique<CoverStance>(this);
}

const TypeInfo& CoverStanceConfig::StaticType() {
    using C = CoverStanceConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("CoverStanceConfig")
                                      .Base<RotatingMountConfig>()
                                      .Field("TriggerKinds", &C::TriggerKinds)
                                      .Field("StanceDamagePercents", &C::StanceDamagePercents)
                                      .Field("StanceSequence", &C::StanceSequence)
                                      .Field("StanceTicks", &C::StanceTicks)
                                      .Field("StanceSpeedPercent", &C::StanceSpeedPercent)
                                      .Field("StanceOffset", &C::StanceOffset)
                                      .Creatable();
    return info;
}

void CoverStance::SetStance(bool on) {
    inStance_ = on;
    SetExtraOffset(on ? Config().StanceOffset : Int3Offset());
}

void CoverStance::OnCreated(SimEntity& entity) {
    ConditionalComponentOf::OnCreated(entity);
    if (!Config().TriggerKinds.IsEmpty()) return;
    remaining_ = Config().StanceTicks;
    if (!IsDisabled()) SetStance(true);
}

void CoverStance::OnEnabled(SimEntity& entity) {
    ConditionalComponentOf::OnEnabled(entity);
    if (!Config().TriggerKinds.IsEmpty()) return;
    remaining_ = Config().StanceTicks;
    SetStance(true);
}

void CoverStance::OnDisabled(SimEntity& entity) {
    ConditionalComponentOf::OnDisabled(entity);
    // With the count cleared, a triggered stance does not resume when the component is enabled
    // again; it waits for a new hit.
    remaining_ = 0;
    SetStance(false);
}

void CoverStance::OnDamaged(SimEntity&, const DamageEvent& event) {
    if (IsDisabled() || IsPaused() || event.Damage.Amount() <= 0) return;
    if (!event.Damage.Kinds().Overlaps(Config().TriggerKinds)) return;
    if (!inStance_) SetStance(true);
    // Each matching hit restarts the count rather than adding to it: with 100 ticks, a hit when 30
    // are left gives 100, not 130.
    remaining_ = Config().StanceTicks;
}

void CoverStance::Tick(SimEntity& entity) {
    RotatingMountComponent::Tick(entity);
    // A negative StanceTicks skips the countdown, so a stance started by a hit then lasts until
    // the component is disabled.
    if (IsDisabled() || Config().StanceTicks < 0) return;
    if (!IsPaused() && remaining_ > 0) --remaining_;
    if (inStance_ && remaining_ == 0) SetStance(false);
}

int32_t CoverStance::DamagePercent(SimEntity*, const DamageRecord& damage) {
    if (!inStance_ || damage.Kinds().IsEmpty()) return 100;
    std::vector<int32_t> percents;
    // Kinds without an entry add nothing: with Bullet at 50, a hit of Bullet and an unlisted kind
    // collects just 50.
    for (const auto& [kind, percent] : Config().StanceDamagePercents)
        if (damage.Kinds().Contains(kind)) percents.push_back(percent);
    return ApplyPercentModifiers(100, percents);
}

const TypeInfo& CoverStance::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CoverStance>("CoverStance")
                                      .Base<RotatingMountComponent>()
                                      .Interface<DamageListener>()
                                      .Interface<DamageModifier>()
                                      .Interface<SpeedModifierSource>()
                                      .Interface<SequenceVariantSource>();
    return info;
}

} // namespace Veltor::Common
