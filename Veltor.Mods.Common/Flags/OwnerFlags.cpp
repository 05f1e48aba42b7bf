/*
 * Keeps a flag in step with a fact about the entity's owner. OwnerFactFlag does the token work in
 * Created and OwnerChanged, and derived classes supply the flag's name and the test through
 * FlagName() and Holds(). The test runs at those two moments alone, so a fact that changes under
 * the same owner goes unnoticed until the next owner change.
 */
#include "Veltor.Mods.Common/Flags/OwnerFlags.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

#include <algorithm>

namespace Veltor::Common {

void OwnerFactFlag::GrantFor(SimEntity& entity, const ParticipantObject* owner) {
    // The order matters: Holds takes a reference, so the null test has to come first. An entity
    // without an owner, or a configuration without a flag name, gets no token.
    if (owner == nullptr || FlagName().empty() || !Holds(*owner)) return;
    ConditionalComponent::ObtainFlag(entity, FlagName(), token_);
}

void OwnerFactFlag::Created(SimEntity& entity) { GrantFor(entity, entity.Owner()); }

void OwnerFactFlag::OwnerChanged(SimEntity& entity, ParticipantObject*, ParticipantObject* newOwner) {
    // Given back even when the new owner qualifies too, so the flag goes and comes again within
    // one call.
    ConditionalComponent::GiveBackFlag(entity, token_);
    // Tests the owner passed in rather than entity.Owner(), so the result doesn't depend on when
    // the entity's own owner is updated.
    GrantFor(entity, newOwner);
}

const TypeInfo& OwnerFactFlag::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OwnerFactFlag>("OwnerFactFlag")
                                      .Interface<CreatedListener>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

std::unique_ptr<Object> BotTypeFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<BotTypeFlag>(*this);
}

const TypeInfo& BotTypeFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BotTypeFlagConfig>("BotTypeFlagConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FlagName", &BotTypeFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("BotTypes", &BotTypeFlagConfig::BotTypes)
                                      .Creatable();
    return info;
}

bool BotTypeFlag::Holds(const ParticipantObject& owner) const {
    // A human owner has no bot type, so it never matches a listed name.
    if (!owner.IsBot()) return false;
    // The dereference of BotType() relies on the bot test above. An empty BotTypes list matches no
    // owner, so the flag is then never granted.
    return std::find(config_.BotTypes.begin(), config_.BotTypes.end(), *owner.BotType()) != config_.BotTypes.end();
}

const TypeInfo& BotTypeFlag::StaticType() {
    // Names just the base; the creation and owner change interfaces are declared in the type info
    // of OwnerFactFlag.
    static const TypeInfo& info = TypeInfo::Describe<BotTypeFlag>("BotTypeFlag").Base<OwnerFactFlag>();
    return info;
}

std::unique_ptr<Object> CombatantOwnerFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<CombatantOwnerFlag>(*this);
}

const TypeInfo& CombatantOwnerFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CombatantOwnerFlagConfig>("CombatantOwnerFlagConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FlagName", &CombatantOwnerFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Creatable();
    return info;
}

const TypeInfo& CombatantOwnerFlag::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CombatantOwnerFlag>("CombatantOwnerFlag").Base<OwnerFactFlag>();
    return info;
}

} // namespace Veltor::Common
