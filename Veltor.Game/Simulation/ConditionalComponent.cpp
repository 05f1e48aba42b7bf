/*
 * Switches a component on and off as its entity's flags change. FlagObservers hands out a notifier
 * that leads back to OnFlagsChanged, which evaluates the condition and calls a hook only when the
 * result flips. Without a condition there is no observer, and OnCreated makes the single OnEnabled
 * call instead.
 */
#include "Veltor.Game/Simulation/ConditionalComponent.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {

ConditionalComponent::ConditionalComponent(const ConditionalComponentConfig* config) : config_(config) {
    if (config == nullptr) throw NullReferenceError("A conditional component needs its configuration.");
    // Starting disabled makes the first report count as a change: if the condition already holds,
    // true becomes false and OnEnabled runs; if not, no hook runs.
    disabled_ = config->Condition != nullptr;
}

std::vector<FlagObserver> ConditionalComponent::FlagObservers() const {
    if (config_->Condition == nullptr) return {};
    auto* self = const_cast<ConditionalComponent*>(this);
    // The notifier captures a bare pointer, so it must not be called once this component is
    // destroyed.
    auto notifier = std::make_shared<const FlagNotifier>(
        [self](SimEntity& entity, const StateFlagLevels& levels) { self->OnFlagsChanged(entity, levels); });
    return {FlagObserver{std::move(notifier), config_->Condition->FlagNames()}};
}

void ConditionalComponent::OnFlagsChanged(SimEntity& entity, const StateFlagLevels& levels) {
    if (config_->Condition == nullptr) return;
    bool wasDisabled = disabled_;
    disabled_ = !config_->Condition->Evaluate(levels);
    // Levels can change without changing the result, say a count going from 1 to 2.
    if (disabled_ == wasDisabled) return;
    if (disabled_)
        OnDisabled(entity);
    else
        OnEnabled(entity);
}

void ConditionalComponent::OnCreated(SimEntity& entity) {
    if (config_->Condition == nullptr) OnEnabled(entity);
}

void ConditionalComponent::OnEnabled(SimEntity&) {}
void ConditionalComponent::OnDisabled(SimEntity&) {}

const TypeInfo& ConditionalComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ConditionalComponent>("ConditionalComponent")
                                      .Interface<CreatedListener>()
                                      .Interface<FlagObserverSource>();
    return info;
}

bool IsComponentEnabled(const Object& component) noexcept {
    const auto* conditional = TypeCast<ConditionalComponent>(&component);
    return conditional == nullptr || !conditional->IsDisabled();
}

} // namespace Veltor
