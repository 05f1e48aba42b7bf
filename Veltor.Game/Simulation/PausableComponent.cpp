/*
 * Links a component to its pause condition: FlagObservers hands out an observer that calls back
 * into OnPauseFlagsChanged, which evaluates the condition and runs a hook when the result flips.
 * Until the first callback, the value worked out by the configuration stands.
 */
#include "Veltor.Game/Simulation/PausableComponent.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {

namespace {
const PausableComponentConfig* Checked(const PausableComponentConfig* config) {
    if (config == nullptr) throw NullReferenceError("A pausable component needs its configuration.");
    return config;
}
} // namespace

// The base is built before the members, so Checked throws before config->PausedWithNoFlags() could
// read through a null pointer.
PausableComponent::PausableComponent(const PausableComponentConfig* config)
    : ConditionalComponent(Checked(config)), config_(config), paused_(config->PausedWithNoFlags()) {}

std::vector<FlagObserver> PausableComponent::FlagObservers() const {
    std::vector<FlagObserver> observers = ConditionalComponent::FlagObservers();
    if (config_->PauseCondition == nullptr) return observers;
    auto* self = const_cast<PausableComponent*>(this);
    // The callback holds a plain pointer to this component, so the observer must not be called
    // after the component is gone.
    auto notifier = std::make_shared<const FlagNotifier>(
        [self](SimEntity& entity, const StateFlagLevels& levels) { self->OnPauseFlagsChanged(entity, levels); });
    observers.push_back(FlagObserver{std::move(notifier), config_->PauseCondition->FlagNames()});
    return observers;
}

void PausableComponent::OnPauseFlagsChanged(SimEntity& entity, const StateFlagLevels& levels) {
    if (config_->PauseCondition == nullptr) return;
    const bool wasPaused = paused_;
    paused_ = config_->PauseCondition->Evaluate(levels);
    // Levels that change without changing the result run no hook.
    if (paused_ == wasPaused) return;
    if (paused_)
        OnPaused(entity);
    else
        OnResumed(entity);
}

void PausableComponent::OnPaused(SimEntity&) {}
void PausableComponent::OnResumed(SimEntity&) {}

const TypeInfo& PausableComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PausableComponent>("PausableComponent").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor
