/*
 * Counts down to the next refill of one ammunition pool and delivers the rounds when the count
 * reaches zero. OnCreated must run first: it finds the pool that Step uses unchecked, collects the
 * modifiers and schedules the first count. After that Tick drives Step, while a notice can start
 * the same count over.
 */
#include "Veltor.Mods.Common/Combat/Weapons/TimedAmmoReload.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoSounds.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponModifierSources.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include <fmt/format.h>

#include <memory>

namespace Veltor::Common {

void TimedAmmoReloadConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    if (owner.Descriptor != nullptr) {
        int32_t count = 0;
        for (const AmmoPoolConfig* pool : owner.Descriptor->ConfigsOfType<AmmoPoolConfig>())
            if (pool->PoolName == TargetPool) ++count;
        // Both 0 and 2 matching pools are refused: none leaves nothing to refill, and two would
        // leave the choice to component order.
        if (count != 1)
            throw ContentError(fmt::format("TimedAmmoReload refills the ammunition pool '{}', of which {} has {}; "
                                           "it needs exactly one.",
                                           TargetPool, owner.Name, count));
    }
    TwoConditionComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> TimedAmmoReloadConfig::Create(EntityInitContext&) const {
    return std::make_unique<TimedAmmoReload>(*this);
}

const TypeInfo& TimedAmmoReloadConfig::StaticType() {
    using C = TimedAmmoReloadConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("TimedAmmoReloadConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Field("TargetPool", &C::TargetPool)
                                      .Field("StepSound", &C::StepSound)
                                      .Field("Interval", &C::Interval)
                                      .Field("RoundsPerStep", &C::RoundsPerStep)
                                      .Field("RestartOnNotice", &C::RestartOnNotice)
                                      .Creatable();
    return info;
}

void TimedAmmoReload::OnCreated(SimEntity& entity) {
    pool_ = nullptr;
    for (AmmoPool& pool : entity.All<AmmoPool>())
        if (pool.Config().PoolName == Config().TargetPool) {
            pool_ = &pool;
            break;
        }
    if (pool_ == nullptr)
        throw ContentError(fmt::format("{} refills the ammunition pool '{}' by itself but has no such pool.",
                                       entity.DescriptorNameForMessages(), Config().TargetPool));
    // Only the modifiers' addresses are kept; their percentages are read whenever a count is
    // started. Clearing first prevents double entries if this runs again.
    modifiers_.clear();
    for (const ReloadModifierSource& m : entity.All<ReloadModifierSource>()) modifiers_.push_back(&m);
    ConditionalComponentOf<TimedAmmoReloadConfig, TwoConditionComponent>::OnCreated(entity);
    // The weak pointer lets the task notice that the entity has gone without keeping it alive. The
    // component's raw pointer is used only after that check.
    std::weak_ptr<SimEntity> held = entity.weak_from_this();
    // Until this task runs the count is 0, so an earlier step can only take it to -1, which adds
    // no rounds; the task then overwrites it.
    entity.World().AddFrameEndTask([held, self = this](SimulationWorld&) {
        const std::shared_ptr<SimEntity> e = held.lock();
        if (e == nullptr || e->Destroyed()) return;
        self->countdown_ = self->ScaledInterval(self->Config().Interval);
    });
}

int32_t TimedAmmoReload::ScaledInterval(int32_t interval) const {
    std::vector<int32_t> percentages;
    percentages.reserve(modifiers_.size());
    for (const ReloadModifierSource* m : modifiers_) percentages.push_back(m->ReloadPercent());
    return ApplyPercentModifiers(interval, percentages);
}

void TimedAmmoReload::Tick(SimEntity& entity) {
    // Returning before Step leaves the count untouched, so it resumes from the same number.
    if (IsPaused() || IsDisabled()) return;
    Step(entity, Config().Interval, Config().RoundsPerStep, Config().StepSound);
}

void TimedAmmoReload::Step(SimEntity& entity, int32_t interval, int32_t rounds, std::string_view sound) {
    // A full pool returns before the count is lowered, so the wait is held, not used up.
    if (pool_->RoundsLeft() >= pool_->Config().RoundCapacity) return;
    countdown_ -= 1;
    // From a count of 3, the first two steps leave 2 and 1, and the third reaches 0 and refills.
    // The test is for exactly 0, so a negative count does not refill on every step.
    if (countdown_ != 0) return;
    // Modifiers are read again here, so a changed percentage affects the next wait, not the one
    // already running.
    countdown_ = ScaledInterval(interval);
    PlayForOwner(entity, sound);
    pool_->GiveAmmo(entity, rounds);
}

void TimedAmmoReload::OnNotice() {
    // Progress is discarded even when the next step would have refilled: a count of 1 goes back to
    // the full scaled interval.
    if (Config().RestartOnNotice) countdown_ = ScaledInterval(Config().Interval);
}

const TypeInfo& TimedAmmoReload::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TimedAmmoReload>("TimedAmmoReload")
                                      .Base<TwoConditionComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<AttackNotice>();
    return info;
}

} // namespace Veltor::Common
