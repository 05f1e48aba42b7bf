/*
 * Works out an entity's scaled contribution and tells the owner's balance when it may have
 * changed. No amount is passed along: Report hands over the entity, and the balance calls Amount
 * on each enabled contribution component itself. The balance's own test for being in the world
 * decides whether a report or a removal takes effect, so these methods can call it without
 * checking.
 */
#include "Veltor.Mods.Common/Economy/SupplyContributionComponent.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/Economy/SupplyPercentModifier.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

namespace Veltor::Common {

std::unique_ptr<Object> SupplyContributionComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<SupplyContributionComponent>(*this);
}

const TypeInfo& SupplyContributionComponentConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SupplyContributionComponentConfig>("SupplyContributionComponentConfig")
            .Base<ConditionalComponentConfig>()
            .Field("Amount", &SupplyContributionComponentConfig::Amount)
            .Creatable();
    return info;
}

int32_t SupplyContributionComponent::Amount() {
    if (entity_ == nullptr) return config_.Amount;
    // An empty optional means not gathered yet, which differs from a gathered list with no
    // modifiers. The list is kept, but the percentages are read afresh at each call; a changed one
    // reaches the balance only with the next report.
    if (!modifiers_) {
        modifiers_.emplace();
        for (const SupplyPercentModifier& modifier : entity_->All<SupplyPercentModifier>())
            modifiers_->push_back(&modifier);
    }
    std::vector<int32_t> percentages;
    percentages.reserve(modifiers_->size());
    for (const SupplyPercentModifier* modifier : *modifiers_) percentages.push_back(modifier->Percentage());
    return ApplyPercentModifiers(config_.Amount, percentages);
}

void SupplyContributionComponent::OnCreated(SimEntity& entity) {
    ConditionalComponent::OnCreated(entity);
    entity_ = &entity;
    balance_ = SupplyBalanceComponent::Of(entity.Owner());
}

// Has no effect before the entity is in the world; AddedToWorld makes the report that counts.
void SupplyContributionComponent::Report(SimEntity& entity) {
    if (balance_ != nullptr) balance_->UpdateEntity(entity);
}

void SupplyContributionComponent::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    Report(entity);
}

void SupplyContributionComponent::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    Report(entity);
}

void SupplyContributionComponent::AddedToWorld(SimEntity& entity) {
    balance_ = SupplyBalanceComponent::Of(entity.Owner());
    Report(entity);
}

void SupplyContributionComponent::RemovedFromWorld(SimEntity& entity) {
    if (balance_ != nullptr) balance_->RemoveEntity(entity);
}

void SupplyContributionComponent::OwnerChanged(SimEntity& entity, ParticipantObject*, ParticipantObject* newOwner) {
    // Must come before the balance is replaced, as the old one is reached only through this
    // pointer. While the entity is out of the world, the report below does nothing and
    // AddedToWorld records the amount with the new owner.
    if (balance_ != nullptr) balance_->RemoveEntity(entity);
    balance_ = SupplyBalanceComponent::Of(newOwner);
    Report(entity);
}

const TypeInfo& SupplyContributionComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SupplyContributionComponent>("SupplyContributionComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
