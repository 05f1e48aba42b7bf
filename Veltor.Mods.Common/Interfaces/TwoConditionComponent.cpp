/*
 * Adds a second flag condition to a conditional component and turns its changes into met and lost
 * hooks. The constructor seeds the stored state from the configuration, which must not be null.
 * The extra observer then re-evaluates the expression on each notification and calls a hook only
 * when the result flips.
 */
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

TwoConditionComponent::TwoConditionComponent(const TwoConditionComponentConfig* config)
    : ConditionalComponent(config), config_(config), secondConditionMet_(config->SecondValueWithNoFlags()) {}

Generator<FlagObserver> TwoConditionComponent::GetFlagObservers() const {
    for (const FlagObserver& observer : ConditionalComponent::GetFlagObservers()) co_yield observer;
    if (config_->SecondFlagExpression == nullptr) co_return;
    // This method is const, but the notifier has to change the stored state. It captures a raw
    // pointer, so the component must outlive any call to it.
    auto* self = const_cast<TwoConditionComponent*>(this);
    auto notifier = std::make_shared<const FlagNotifier>(
        [self](SimEntity& entity, const StateFlagLevels& levels) { self->OnSecondFlagsChanged(entity, levels); });
    // A named value: g++ 12 destroys a braced temporary of a co_yield twice.
    FlagObserver observer{std::move(notifier), config_->SecondFlagExpression->FlagNames()};
    co_yield observer;
}

void TwoConditionComponent::OnSecondFlagsChanged(SimEntity& entity, const StateFlagLevels& levels) {
    if (config_->SecondFlagExpression == nullptr)
        throw NullReferenceError("The component watches no second flag condition.");
    const bool wasMet = secondConditionMet_;
    secondConditionMet_ = config_->SecondFlagExpression->Evaluate(levels);
    if (secondConditionMet_ == wasMet) return;
    if (secondConditionMet_)
        OnSecondConditionMet(entity);
    else
        OnSecondConditionLost(entity);
}

void TwoConditionComponent::OnCreated(SimEntity& entity) {
    ConditionalComponent::OnCreated(entity);
    // With no second expression this class adds no observer that could report a change, so the
    // lost hook runs here, after the base's creation step and whatever value the constructor
    // stored.
    if (config_->SecondFlagExpression == nullptr) OnSecondConditionLost(entity);
}

void TwoConditionComponent::OnSecondConditionMet(SimEntity&) {}
void TwoConditionComponent::OnSecondConditionLost(SimEntity&) {}

const TypeInfo& TwoConditionComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TwoConditionComponent>("TwoConditionComponent").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
