/*
 * Holds a flag on its entity while the owner's balance has an outage running and the component is
 * enabled. Update is the one place that chooses between obtaining the flag and giving it back; the
 * balance calls it when an outage starts and ends, and this component calls it when it is enabled
 * or disabled or its owner changes. The remaining ticks are read from the balance each time, so no
 * countdown is kept here.
 */
#include "Veltor.Mods.Common/Economy/SupplyOutageFlagComponent.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"

namespace Veltor::Common {

std::unique_ptr<Object> SupplyOutageFlagComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<SupplyOutageFlagComponent>(*this);
}

const TypeInfo& SupplyOutageFlagComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SupplyOutageFlagComponentConfig>("SupplyOutageFlagComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("FlagName", &SupplyOutageFlagComponentConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Creatable();
    return info;
}

void SupplyOutageFlagComponent::Update(SimEntity& entity) {
    // Each reason for not holding the flag leads to the same release, so callers need not know
    // which one applies.
    if (IsDisabled() || balance_ == nullptr || balance_->OutageRemaining() < 1) {
        GiveBackFlag(entity, token_);
        return;
    }
    ObtainFlag(entity, config_.FlagName, token_);
}

float SupplyOutageFlagComponent::OutageFraction() const noexcept {
    if (IsDisabled() || balance_ == nullptr || balance_->OutageRemaining() <= 0) return 0.0f;
    // With 75 of 300 ticks left this gives 0.25. StartOutage sets both values together and only
    // the remaining one counts down, so the divisor is above zero once the test above has passed.
    return static_cast<float>(balance_->OutageRemaining()) / static_cast<float>(balance_->OutageDuration());
}

void SupplyOutageFlagComponent::OnCreated(SimEntity& entity) {
    ConditionalComponent::OnCreated(entity);
    balance_ = SupplyBalanceComponent::Of(entity.Owner());
}

void SupplyOutageFlagComponent::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    Update(entity);
}

void SupplyOutageFlagComponent::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    Update(entity);
}

void SupplyOutageFlagComponent::AddedToWorld(SimEntity& entity) {
    balance_ = SupplyBalanceComponent::Of(entity.Owner());
}

// Gives the flag back directly, because Update would ask for it again while an outage is still
// running.
void SupplyOutageFlagComponent::RemovedFromWorld(SimEntity& entity) { GiveBackFlag(entity, token_); }

void SupplyOutageFlagComponent::OwnerChanged(SimEntity& entity, ParticipantObject*, ParticipantObject* newOwner) {
    // Replaced before Update, so that the new owner's outage decides about the flag; with no
    // balance the flag is given back.
    balance_ = SupplyBalanceComponent::Of(newOwner);
    Update(entity);
}

const TypeInfo& SupplyOutageFlagComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SupplyOutageFlagComponent>("SupplyOutageFlagComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<ProgressDisplay>();
    return info;
}

} // namespace Veltor::Common
