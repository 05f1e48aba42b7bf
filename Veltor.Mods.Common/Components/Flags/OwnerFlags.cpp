/*
 * Gives an entity a state flag that depends on who owns it: one component looks at the owner's bot
 * type, the other at whether the owner is a combatant. Both take the same path, with GrantFor run
 * on creation and again on a change of owner, after the old flag has been given back. The stored
 * token ties a grant to its later return.
 */
#include "Veltor.Mods.Common/Components/Flags/OwnerFlags.h"

#include "Veltor.Game/Simulation/ConditionalComponent.h"
#include "Veltor.Game/Simulation/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimEntity.h"

#include <algorithm>

namespace Veltor::Common {

std::unique_ptr<Object> BotTypeFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<BotTypeFlag>(*this);
}

const TypeInfo& BotTypeFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BotTypeFlagConfig>("BotTypeFlagConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FlagName", &BotTypeFlagConfig::FlagName)
                                      .Field("BotTypes", &BotTypeFlagConfig::BotTypes)
                                      .Creatable();
    return info;
}

void BotTypeFlag::GrantFor(SimEntity& entity, const ParticipantObject* owner) {
    // A human owner has no bot type, so it never matches a listed name.
    if (owner == nullptr || !owner->IsBot() || config_.FlagName.empty()) return;
    // Reading the type relies on the IsBot test above, since a human owner has none to
    // dereference.
    const std::string& type = *owner->BotType();
    // The match is exact, including case, and an empty list matches no bot.
    if (std::find(config_.BotTypes.begin(), config_.BotTypes.end(), type) == config_.BotTypes.end()) return;
    ConditionalComponent::ObtainFlag(entity, config_.FlagName, token_);
}

// The starting owner is judged here; OwnerChanged handles those who follow.
void BotTypeFlag::Created(SimEntity& entity) { GrantFor(entity, entity.Owner()); }

void BotTypeFlag::OwnerChanged(SimEntity& entity, ParticipantObject*, ParticipantObject* newOwner) {
    // Both calls work on the one token_, so the old grant is returned before a new one is stored
    // in it. This also happens when both owners qualify, and the flag is then obtained afresh.
    ConditionalComponent::GiveBackFlag(entity, token_);
    GrantFor(entity, newOwner);
}

const TypeInfo& BotTypeFlag::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BotTypeFlag>("BotTypeFlag")
                                      .Interface<CreatedListener>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

std::unique_ptr<Object> CombatantOwnerFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<CombatantOwnerFlag>(*this);
}

const TypeInfo& CombatantOwnerFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CombatantOwnerFlagConfig>("CombatantOwnerFlagConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FlagName", &CombatantOwnerFlagConfig::FlagName)
                                      .Creatable();
    return info;
}

// Any combatant owner qualifies here, human or bot. A missing owner or an empty flag name grants
// nothing.
void CombatantOwnerFlag::GrantFor(SimEntity& entity, const ParticipantObject* owner) {
    if (owner == nullptr || owner->IsNonCombatant() || config_.FlagName.empty()) return;
    ConditionalComponent::ObtainFlag(entity, config_.FlagName, token_);
}

void CombatantOwnerFlag::Created(SimEntity& entity) { GrantFor(entity, entity.Owner()); }

// The new owner is taken from the argument and not read from the entity, so the result does not
// depend on when the entity's own owner is updated.
void CombatantOwnerFlag::OwnerChanged(SimEntity& entity, ParticipantObject*, ParticipantObject* newOwner) {
    ConditionalComponent::GiveBackFlag(entity, token_);
    GrantFor(entity, newOwner);
}

const TypeInfo& CombatantOwnerFlag::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CombatantOwnerFlag>("CombatantOwnerFlag")
                                      .Interface<CreatedListener>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
