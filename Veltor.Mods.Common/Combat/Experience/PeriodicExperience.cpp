/*
 * Pays an entity a fixed number of experience points at a regular interval of ticks. RuleSetLoaded
 * rejects settings that could not be paid out, OnCreated finds the levels to pay into, and Tick
 * runs the countdown and makes the payment.
 */
#include "Veltor.Mods.Common/Combat/Experience/PeriodicExperience.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevelsConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

void PeriodicExperienceConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    TwoConditionComponentConfig::RuleSetLoaded(rules, owner);
    // An owner without a descriptor skips this check, but its Points are still tested below.
    if (owner.Descriptor != nullptr && !owner.Descriptor->HasConfig<ExperienceLevelsConfig>())
        throw ContentError(fmt::format(
            "The periodic experience of '{}' needs experience levels (an ExperienceLevels entry).", owner.Name));
    // Experience only rises; a negative gain would fail at its first payment.
    if (Points < 0)
        throw ContentError(fmt::format("The periodic experience's Points may not be negative ({}).", Points));
}

std::unique_ptr<Object> PeriodicExperienceConfig::Create(EntityInitContext&) const {
    return std::make_unique<PeriodicExperience>(this);
}

const TypeInfo& PeriodicExperienceConfig::StaticType() {
    using C = PeriodicExperienceConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("PeriodicExperienceConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Field("IntervalTicks", &C::IntervalTicks)
                                      .Field("InitialDelay", &C::InitialDelay)
                                      .Field("Points", &C::Points)
                                      .Creatable();
    return info;
}

void PeriodicExperience::OnCreated(SimEntity& entity) {
    // Looked up before the base runs its own creation step, so the levels are already set during
    // that step.
    ownLevels_ = entity.GetOrDefault<ExperienceLevels>();
    ConditionalComponentOf::OnCreated(entity);
}

void PeriodicExperience::Tick(SimEntity&) {
    // Tested before the pause, so a component both disabled and paused is reset and not held. The
    // reset also discards what was left of InitialDelay.
    if (IsDisabled()) {
        countdown_ = Config().IntervalTicks;
        return;
    }
    if (IsPaused()) return;
    // Pays on the tick that takes the countdown below 0. From an IntervalTicks of 2 it goes 1, 0,
    // -1, so the third tick pays.
    if (--countdown_ >= 0) return;
    countdown_ = Config().IntervalTicks;
    if (ownLevels_ == nullptr) throw NullReferenceError("periodic experience on an entity without experience levels");
    ownLevels_->GainPoints(Config().Points, false);
}

const TypeInfo& PeriodicExperience::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PeriodicExperience>("PeriodicExperience")
                                      .Base<TwoConditionComponent>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
