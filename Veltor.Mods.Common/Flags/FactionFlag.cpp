/*
 * Obtains a state flag when the component is enabled under a listed faction and gives it back when
 * it is disabled. The faction name is cached in factionName_ rather than read from the owner at
 * each test, and an owner change refreshes it and runs both steps again, with token_ carrying the
 * grant between them.
 */
#include "Veltor.Mods.Common/Flags/FactionFlag.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

std::unique_ptr<Object> FactionFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<FactionFlag>(*this);
}

const TypeInfo& FactionFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FactionFlagConfig>("FactionFlagConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("FlagName", &FactionFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("Factions", &FactionFlagConfig::Factions)
                                      .Field("FollowOwnerFaction", &FactionFlagConfig::FollowOwnerFaction)
                                      .Creatable();
    return info;
}

void FactionFlag::OnCreated(SimEntity& entity) {
    // Taken before the base runs, which enables a component without a condition.
    if (const ParticipantObject* owner = entity.Owner()) factionName_ = owner->FactionName();
    ConditionalComponent::OnCreated(entity);
}

void FactionFlag::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    if (config_.FlagName.empty() || !config_.Factions.contains(factionName_)) return;
    ObtainFlag(entity, config_.FlagName, token_);
}

// Runs whether or not OnEnabled took the flag, so GiveBackFlag has to cope with token_ still being
// NoFlagToken, as it is for an unlisted faction.
void FactionFlag::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    GiveBackFlag(entity, token_);
}

void FactionFlag::OwnerChanged(SimEntity& entity, ParticipantObject*, ParticipantObject* newOwner) {
    if (!config_.FollowOwnerFaction || newOwner == nullptr) return;
    if (newOwner->FactionName() == factionName_) return;
    // Stored before OnEnabled, which tests it: with only "north" listed, a change from north to
    // south gives the flag back and then obtains nothing.
    factionName_ = newOwner->FactionName();
    OnDisabled(entity);
    OnEnabled(entity);
}

const TypeInfo& FactionFlag::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FactionFlag>("FactionFlag").Base<ConditionalComponent>().Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
