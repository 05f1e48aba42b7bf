/*
 * Turns notices about an entity into state flags in two ways. The pair flag obtains its flag
 * directly and remembers the token, so the closing notice can give back what the opening one took.
 * The relay keeps no state: both of its notices go through GrantThrough, which looks up a granter
 * on the entity and leaves the grant and its duration to it. Both components keep a reference to
 * their configuration, which must therefore outlive them.
 */
#include "Veltor.Mods.Common/Flags/NoticeFlags.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Flags/GranterChoice.h"

namespace Veltor::Common {

namespace {

// The granter is looked up anew for each notice, with the flag and the source deciding which one
// accepts. When none does, the notice is dropped without a retry, so a granter that starts
// accepting later gets nothing from it.
void GrantThrough(SimEntity& entity, SimEntity& source, const std::string& flag, int32_t duration) {
    if (ExternalFlagGranter* granter = AcceptingGranter(entity, flag, &source))
        granter->Grant(entity, &source, duration, 0);
}

} // namespace

std::unique_ptr<Object> NotificationPairFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<NotificationPairFlag>(*this);
}

const TypeInfo& NotificationPairFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NotificationPairFlagConfig>("NotificationPairFlagConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FlagName", &NotificationPairFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Creatable();
    return info;
}

void NotificationPairFlag::OnPairOpened(SimEntity& entity) {
    // An empty FlagName leaves token_ at NoFlagToken. Openings are not counted: the one token_
    // stands for the hold, so the first close ends it however many openings came before.
    if (!config_.FlagName.empty()) ConditionalComponent::ObtainFlag(entity, config_.FlagName, token_);
}

// Runs without a check of its own, so GiveBackFlag also gets NoFlagToken here, when a close comes
// without an opening or FlagName is empty.
void NotificationPairFlag::OnPairClosed(SimEntity& entity) { ConditionalComponent::GiveBackFlag(entity, token_); }

const TypeInfo& NotificationPairFlag::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<NotificationPairFlag>("NotificationPairFlag").Interface<NotificationPairListener>();
    return info;
}

std::unique_ptr<Object> ExternalGrantRelayConfig::Create(EntityInitContext&) const {
    return std::make_unique<ExternalGrantRelay>(*this);
}

const TypeInfo& ExternalGrantRelayConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ExternalGrantRelayConfig>("ExternalGrantRelayConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FirstFlag", &ExternalGrantRelayConfig::FirstFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("SecondFlag", &ExternalGrantRelayConfig::SecondFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("FirstDuration", &ExternalGrantRelayConfig::FirstDuration)
                                      .Field("SecondDuration", &ExternalGrantRelayConfig::SecondDuration)
                                      .Creatable();
    return info;
}

void ExternalGrantRelay::OnFirstGrantNotice(SimEntity& entity, SimEntity& source) {
    GrantThrough(entity, source, config_.FirstFlag, config_.FirstDuration);
}

void ExternalGrantRelay::OnSecondGrantNotice(SimEntity& entity, SimEntity& source) {
    // Differs from the first notice in flag and duration alone; if both name the same flag, the
    // two notices still make separate Grant calls.
    GrantThrough(entity, source, config_.SecondFlag, config_.SecondDuration);
}

const TypeInfo& ExternalGrantRelay::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ExternalGrantRelay>("ExternalGrantRelay").Interface<GrantRelayListener>();
    return info;
}

} // namespace Veltor::Common
