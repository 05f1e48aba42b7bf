/*
 * Keeps an ordered list of admitted participants for an entity and ties one state flag to whether
 * that list is empty. Toggle is what changes the list; Contains and the roster methods only read
 * it. The flag follows each change through token_, which links obtaining it to giving it back. The
 * list also feeds a digest of entity IDs, exposed as a synced property.
 */
#include "Veltor.Mods.Common/Participants/ParticipantListComponent.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"

#include <algorithm>

namespace Veltor::Common {

std::unique_ptr<Object> ParticipantListComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<ParticipantListComponent>(*this);
}

const TypeInfo& ParticipantListComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ParticipantListComponentConfig>("ParticipantListComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("FlagName", &ParticipantListComponentConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("AllowDismissal", &ParticipantListComponentConfig::AllowDismissal)
                                      .Creatable();
    return info;
}

ParticipantListComponent::ParticipantListComponent(const ParticipantListComponentConfig& config)
    : ConditionalComponent(&config), config_(config) {}

// Compares addresses, so a participant matches only as the same object.
bool ParticipantListComponent::Contains(const ParticipantObject& participant) const {
    return std::find(admitted_.begin(), admitted_.end(), &participant) != admitted_.end();
}

void ParticipantListComponent::Toggle(SimEntity& entity, ParticipantObject& participant) {
    // Leaves before touching list or flag, so those admitted earlier stay admitted and the flag
    // keeps its state while the component is disabled.
    if (IsDisabled()) return;
    // Erasing keeps the order of the others, and a participant admitted again goes to the end.
    // Since a present one is removed instead of added, the list never holds duplicates.
    if (auto it = std::find(admitted_.begin(), admitted_.end(), &participant); it != admitted_.end())
        admitted_.erase(it);
    else
        admitted_.push_back(&participant);
    if (config_.FlagName.empty()) return;
    // Runs after the list has changed, so the last dismissal gives the flag back.
    if (admitted_.empty())
        GiveBackFlag(entity, token_);
    else
        ObtainFlag(entity, config_.FlagName, token_);
}

const TypeInfo& ParticipantListComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ParticipantListComponent>("ParticipantListComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<ParticipantRoster>()
                                      .Interface<SyncedComponent>()
                                      .Property("AdmittedSyncValue", &ParticipantListComponent::AdmittedSyncValue)
                                      .Synced();
    return info;
}

int32_t ParticipantListComponent::AdmittedSyncValue() const noexcept {
    SyncDigest digest;
    for (const ParticipantObject* participant : admitted_) {
        const SimEntity* entity = participant->ParticipantEntity();
        // A participant without an entity still adds a 0, so it takes its place in the sequence.
        digest.Add(entity == nullptr ? 0 : static_cast<int32_t>(entity->ID()));
    }
    return digest.Value();
}

} // namespace Veltor::Common
