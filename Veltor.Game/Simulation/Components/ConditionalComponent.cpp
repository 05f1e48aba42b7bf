/*
 * Switches a component on and off as its entity's state flags change. The constructor sets the
 * starting state, the observers lead flag reports to OnFlagsChanged, and that calls OnEnabled or
 * OnDisabled only on a real change. Without a condition there is no observer, and OnCreated makes
 * the single OnEnabled call instead.
 */
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

ConditionalComponent::ConditionalComponent(const ConditionalComponentConfig* config) : config_(config) {
    if (config == nullptr) throw NullReferenceError("A conditional component needs its configuration.");
    disabled_ = config->Condition != nullptr;
}

Generator<FlagObserver> ConditionalComponent::GetFlagObservers() const {
    if (config_->Condition == nullptr) co_return;
    // The notifier holds a bare pointer to this component, so it must not be called after the
    // component is gone. The cast is needed because OnFlagsChanged writes disabled_.
    auto* self = const_cast<ConditionalComponent*>(this);
    auto notifier = std::make_shared<const FlagNotifier>(
        [self](SimEntity& entity, const StateFlagLevels& levels) { self->OnFlagsChanged(entity, levels); });
    // A named value: g++ 12 destroys a braced temporary of a co_yield twice.
    FlagObserver observer{std::move(notifier), config_->Condition->FlagNames()};
    co_yield observer;
}

std::vector<FlagObserver> ConditionalComponent::FlagObservers() const {
    std::vector<FlagObserver> observers;
    for (const FlagObserver& observer : GetFlagObservers()) observers.push_back(observer);
    return observers;
}

void ConditionalComponent::OnFlagsChanged(SimEntity& entity, const StateFlagLevels& levels) {
    if (config_->Condition == nullptr) return;
    bool wasDisabled = disabled_;
    // Stored before the hooks run, so they already see the new state. A component that starts
    // disabled gets OnEnabled if its first evaluation is true, and no call if it is false.
    disabled_ = !config_->Condition->Evaluate(levels);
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

int32_t ConditionalComponent::ObtainFlag(SimEntity& entity, const std::string& name, int32_t& token) {
    // A second grant would overwrite the held token, leaving nothing to revoke the first one with.
    if (token == NoFlagToken) token = entity.GrantFlag(name);
    return token;
}

void ConditionalComponent::GiveBackFlag(SimEntity& entity, int32_t& token) {
    // A token the entity no longer holds is forgotten without a revoke, so calling this twice is
    // harmless.
    if (token != NoFlagToken && entity.HasFlagToken(token)) {
        token = entity.RevokeFlag(token);
        return;
    }
    token = NoFlagToken;
}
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
