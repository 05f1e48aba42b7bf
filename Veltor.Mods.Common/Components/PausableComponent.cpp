/*
 * Adds a pause state driven by an optional flag condition. The constructor works out the first
 * value and the observer from FlagObservers keeps it current, both by evaluating the same
 * expression.
 */
#include "Veltor.Mods.Common/Components/PausableComponent.h"

#include "Veltor.Game/Simulation/StateFlagTypes.h"

namespace Veltor::Common {

const TypeInfo& PausableComponentConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PausableComponentConfig>("PausableComponentConfig").Base<ConditionalComponentConfig>();
    return info;
}

PausableComponent::PausableComponent(const PausableComponentConfig* config)
    : ConditionalComponent(config), pausableConfig_(config) {
    static const StateFlagLevels noFlags;
    // With no flags set, a negated condition already holds, so a component can start out paused.
    paused_ = config->PauseCondition != nullptr && config->PauseCondition->Evaluate(noFlags);
}

std::vector<FlagObserver> PausableComponent::FlagObservers() const {
    std::vector<FlagObserver> observers = ConditionalComponent::FlagObservers();
    const std::shared_ptr<const FlagExpression>& pause = pausableConfig_->PauseCondition;
    if (pause == nullptr) return observers;
    // The method is const, but the observer has to write paused_ later. It holds a bare pointer to
    // the component and so must not run after the component is gone; the expression is shared and
    // stays alive with the observer.
    auto* self = const_cast<PausableComponent*>(this);
    auto notifier = std::make_shared<const FlagNotifier>(
        [self, pause](SimEntity&, const StateFlagLevels& levels) { self->paused_ = pause->Evaluate(levels); });
    observers.push_back(FlagObserver{std::move(notifier), pause->FlagNames()});
    return observers;
}

const TypeInfo& PausableComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PausableComponent>("PausableComponent").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
