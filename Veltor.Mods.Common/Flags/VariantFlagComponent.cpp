/*
 * Keeps at most one variant current and holds the flag mapped to it. Created applies the starting
 * variant; later callers ask CanApply, then Apply or Revoke. The observers from FlagObservers
 * write conditionStates_, which CanApply reads. A condition that stops holding only blocks further
 * applying; it does not revoke the current variant.
 */
#include "Veltor.Mods.Common/Flags/VariantFlagComponent.h"

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

VariantFlagComponent::VariantFlagComponent(const VariantFlagComponentConfig& config,
                                           std::optional<std::string> initialValue)
    : config_(config), initialValue_(std::move(initialValue)) {
    // A variant listed with a null condition gets an entry too. It has no observer, so it stays
    // true and can always replace the current variant.
    for (const auto& [variant, condition] : config_.Conditions) conditionStates_.Set(variant, true);
}

void VariantFlagComponent::Created(SimEntity& entity) {
    if (initialValue_.has_value() && !initialValue_->empty()) Apply(entity, *initialValue_);
}

bool VariantFlagComponent::CanApply(const std::string& value) const {
    if (!config_.Flags.Contains(value)) return false;
    const bool* state = conditionStates_.Find(value);
    if (state == nullptr) return !current_.has_value();
    return *state;
}

bool VariantFlagComponent::Apply(SimEntity& entity, const std::string& value) {
    const std::string* flag = config_.Flags.Find(value);
    if (flag == nullptr) return false;
    // The old flag goes back first, because ObtainFlag takes no second token while token_ is held
    // and the previous variant's flag would remain.
    ConditionalComponent::GiveBackFlag(entity, token_);
    ConditionalComponent::ObtainFlag(entity, *flag, token_);
    current_ = value;
    return true;
}

void VariantFlagComponent::Revoke(SimEntity& entity, const std::string& value) {
    // After A is replaced by B, a late Revoke of A ends here and leaves B's flag alone.
    if (!current_.has_value() || *current_ != value) return;
    ConditionalComponent::GiveBackFlag(entity, token_);
    current_.reset();
}

std::vector<FlagObserver> VariantFlagComponent::FlagObservers() const {
    std::vector<FlagObserver> observers;
    // The method is const but the notifiers must write conditionStates_. They keep this raw
    // pointer, so they must not be called after the component is gone; the name and expression are
    // held by the closure itself.
    auto* self = const_cast<VariantFlagComponent*>(this);
    for (const auto& [variant, condition] : config_.Conditions) {
        if (condition == nullptr) continue;
        std::shared_ptr<const FlagExpression> expression = condition;
        const std::string name = variant;
        auto notifier =
            std::make_shared<const FlagNotifier>([self, name, expression](SimEntity&, const StateFlagLevels& levels) {
                self->conditionStates_.Set(name, expression->Evaluate(levels));
            });
        observers.push_back(FlagObserver{std::move(notifier), expression->FlagNames()});
    }
    return observers;
}

const TypeInfo& VariantFlagComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<VariantFlagComponent>("VariantFlagComponent")
                                      .Interface<CreatedListener>()
                                      .Interface<FlagObserverSource>();
    return info;
}

} // namespace Veltor::Common
