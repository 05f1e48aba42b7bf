/*
 * Builds the supply line in an entity's tooltip. Creation, entry into the world and a change of
 * owner all lead to TakeOwner, which looks up the owner's balance and developer options and keeps
 * plain pointers to them. Text reads demand and supply through those pointers on each call, so new
 * figures show without any notification.
 */
#include "Veltor.Mods.Common/Economy/SupplyUsageTooltip.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptions.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::unique_ptr<Object> SupplyUsageTooltipConfig::Create(EntityInitContext&) const {
    return std::make_unique<SupplyUsageTooltip>();
}

const TypeInfo& SupplyUsageTooltipConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SupplyUsageTooltipConfig>("SupplyUsageTooltipConfig").Base<ComponentConfig>().Creatable();
    return info;
}

// Asks the entity for its owner on each call instead of keeping one. The null test on the viewer
// matters for an unowned entity: without it, a null viewer would equal the null owner.
bool SupplyUsageTooltip::IsVisibleTo(const ParticipantObject* viewer) const {
    return entity_ != nullptr && viewer != nullptr && viewer == entity_->Owner();
}

std::string SupplyUsageTooltip::Text() const {
    if (balance_ == nullptr) return std::string(Caption);
    if (debugOptions_ != nullptr && debugOptions_->SupplyUnlimited())
        return fmt::format("{}{}", Caption, balance_->Demand());
    return fmt::format("{}{}{}{}", Caption, balance_->Demand(), Separator, balance_->Supply());
}

// Replaces both pointers together, so the line never mixes one owner's balance with another's
// options. Without an owner, or an owner entity, the options become null and Text shows both
// figures if there is a balance.
void SupplyUsageTooltip::TakeOwner(const ParticipantObject* owner) {
    balance_ = SupplyBalanceComponent::Of(owner);
    const SimEntity* ownerEntity = owner != nullptr ? owner->ParticipantEntity() : nullptr;
    debugOptions_ = ownerEntity != nullptr ? ownerEntity->GetOrDefault<DeveloperOptions>() : nullptr;
}

void SupplyUsageTooltip::Created(SimEntity& entity) {
    entity_ = &entity;
    TakeOwner(entity.Owner());
}

void SupplyUsageTooltip::AddedToWorld(SimEntity& entity) { TakeOwner(entity.Owner()); }

// Uses the owner passed in, so the result does not depend on whether the entity already reports
// the new one.
void SupplyUsageTooltip::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    TakeOwner(newOwner);
}

const TypeInfo& SupplyUsageTooltip::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SupplyUsageTooltip>("SupplyUsageTooltip")
                                      .Interface<ExtraTooltipSource>()
                                      .Interface<CreatedListener>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
