/*
 * Grants flags by the state of the owner's stocks, read from components on the owner's participant
 * entity. Both flags look their component up at creation and again at each owner change, and work
 * with the kept pointer in between. StoredResourcesFlag compares the account in every Tick,
 * whereas SupplyStateFlag goes through Update, which its creation, enabling, disabling and owner
 * change hooks all call. A missing component means no flag in both cases.
 */
#include "Veltor.Mods.Common/Flags/OwnerStockFlags.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Flags/SupplySource.h"

namespace Veltor::Common {

namespace {

// A missing owner and an owner without a participant entity both give null, so callers have a
// single case to test.
template <class T>
T* OfOwnerEntity(const ParticipantObject* owner) {
    SimEntity* entity = owner != nullptr ? owner->ParticipantEntity() : nullptr;
    return entity != nullptr ? entity->GetOrDefault<T>() : nullptr;
}

} // namespace

std::unique_ptr<Object> StoredResourcesFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<StoredResourcesFlag>(*this);
}

const TypeInfo& StoredResourcesFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StoredResourcesFlagConfig>("StoredResourcesFlagConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FlagName", &StoredResourcesFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("Threshold", &StoredResourcesFlagConfig::Threshold)
                                      .Creatable();
    return info;
}

// Just finds the account; the flag itself waits for the first Tick.
void StoredResourcesFlag::Created(SimEntity& entity) { account_ = OfOwnerEntity<ResourceAccount>(entity.Owner()); }

void StoredResourcesFlag::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    // The token is left alone here, so a flag earned under the old owner stays until the next Tick
    // judges the new account.
    account_ = OfOwnerEntity<ResourceAccount>(newOwner);
}

void StoredResourcesFlag::Tick(SimEntity& entity) {
    // The threshold itself is not enough: with Threshold 1000, a stock of 1000 gives the flag back
    // and 1001 obtains it. A null account_ fails before it is read.
    if (!config_.FlagName.empty() && account_ != nullptr && account_->Resources() > config_.Threshold)
        ConditionalComponent::ObtainFlag(entity, config_.FlagName, token_);
    else
        ConditionalComponent::GiveBackFlag(entity, token_);
}

const TypeInfo& StoredResourcesFlag::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StoredResourcesFlag>("StoredResourcesFlag")
                                      .Interface<CreatedListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<TickingComponent>();
    return info;
}

std::unique_ptr<Object> SupplyStateFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<SupplyStateFlag>(*this);
}

const TypeInfo& SupplyStateFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SupplyStateFlagConfig>("SupplyStateFlagConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("FlagName", &SupplyStateFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("StateMask", &SupplyStateFlagConfig::StateMask)
                                      .Creatable();
    return info;
}

// Returns one bit, so StateMask can accept several states: 6 takes both 2 and 4, meaning any
// supply below demand. With demand 100, supply 100 gives 1, 51 gives 2 and 50 gives 4. The halving
// drops the fraction, so with demand 5 a supply of 3 gives 2, and 2 gives 4. No supply and no
// demand gives 1.
int32_t SupplyStateFlag::SupplyState(int32_t supply, int32_t demand) noexcept {
    if (supply >= demand) return 1;
    return supply > demand / 2 ? 2 : 4;
}

void SupplyStateFlag::Update(SimEntity& entity) {
    if (IsDisabled() || supply_ == nullptr) {
        // Cleared along with the flag, so a match from before doesn't outlast the disabling or the
        // loss of the source.
        stateMatches_ = false;
        GiveBackFlag(entity, token_);
        return;
    }
    // Set before FlagName is looked at, so the match is known even when no flag is configured. A
    // StateMask of 0 never matches.
    stateMatches_ = (config_.StateMask & SupplyState(supply_->Supply(), supply_->Demand())) != 0;
    if (stateMatches_ && !config_.FlagName.empty())
        ObtainFlag(entity, config_.FlagName, token_);
    else
        GiveBackFlag(entity, token_);
}

void SupplyStateFlag::OnCreated(SimEntity& entity) {
    // Looked up before the base call, so an OnEnabled reached from there would already find
    // supply_.
    supply_ = OfOwnerEntity<SupplySource>(entity.Owner());
    ConditionalComponent::OnCreated(entity);
    Update(entity);
}

void SupplyStateFlag::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    Update(entity);
}

void SupplyStateFlag::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    // Update reads IsDisabled() again and gives the flag back in its first branch, so the base
    // call comes first.
    Update(entity);
}

void SupplyStateFlag::OwnerChanged(SimEntity& entity, ParticipantObject*, ParticipantObject* newOwner) {
    supply_ = OfOwnerEntity<SupplySource>(newOwner);
    // Judges the new owner's supply at once, without waiting for a tick as the stored resources
    // flag does.
    Update(entity);
}

const TypeInfo& SupplyStateFlag::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SupplyStateFlag>("SupplyStateFlag")
                                      .Base<ConditionalComponent>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
