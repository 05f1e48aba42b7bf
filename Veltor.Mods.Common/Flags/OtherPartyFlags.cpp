/*
 * Grants flags on other entities through the granters those entities carry, with the own entity as
 * source. FlagOnOtherParty grants and forgets, while FlagRelayToMembers keeps two records:
 * members_ for who belongs, and grants_ for what has to be revoked. Membership notices update
 * members_ in either state of the component, so OnEnabled can grant to members that joined while
 * it was disabled. OnDisabled takes the grants back but leaves members_ alone, ready for the next
 * enabling.
 */
#include "Veltor.Mods.Common/Flags/OtherPartyFlags.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"

namespace Veltor::Common {

std::unique_ptr<Object> FlagOnOtherPartyConfig::Create(EntityInitContext&) const {
    return std::make_unique<FlagOnOtherParty>(*this);
}

const TypeInfo& FlagOnOtherPartyConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FlagOnOtherPartyConfig>("FlagOnOtherPartyConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("FlagName", &FlagOnOtherPartyConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("DurationTicks", &FlagOnOtherPartyConfig::DurationTicks)
                                      .Creatable();
    return info;
}

void FlagOnOtherParty::OnInteraction(SimEntity& entity, SimEntity& other) {
    if (IsDisabled() || other.IsDead()) return;
    // The granter belongs to the other entity, and this one is passed as the source it may accept
    // or refuse. The result of Grant is not kept, so every further interaction asks for a grant
    // again.
    if (ExternalFlagGranter* granter = AcceptingGranter(other, config_.FlagName, &entity))
        granter->Grant(other, &entity, config_.DurationTicks, 0);
}

const TypeInfo& FlagOnOtherParty::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FlagOnOtherParty>("FlagOnOtherParty")
                                      .Base<ConditionalComponent>()
                                      .Interface<InteractionListener>();
    return info;
}

std::unique_ptr<Object> FlagRelayToMembersConfig::Create(EntityInitContext&) const {
    return std::make_unique<FlagRelayToMembers>(*this);
}

const TypeInfo& FlagRelayToMembersConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FlagRelayToMembersConfig>("FlagRelayToMembersConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("FlagName", &FlagRelayToMembersConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Creatable();
    return info;
}

void FlagRelayToMembers::OnMemberAdded(SimEntity& entity, SimEntity& member) {
    // Expired entries go first because Key is a bare address: a new entity may be placed where a
    // gone one was. The old entry would then make it look known, and Members() would skip it.
    std::erase_if(members_, [](const Member& m) { return m.Entity.expired(); });
    bool known = false;
    for (const Member& m : members_) known = known || m.Key == &member;
    // The weak pointer doesn't keep the member alive. It needs a member owned by a shared_ptr;
    // otherwise the entry counts as expired from the start.
    if (!known) members_.push_back({member.weak_from_this(), &member});
    // Also reached for a member already known; GrantTo then returns early if a grant is on record.
    if (!IsDisabled()) GrantTo(entity, member);
}

void FlagRelayToMembers::OnMemberRemoved(SimEntity& entity, SimEntity& member) {
    // While the component is disabled there is nothing to revoke here, as OnDisabled has already
    // gone through the members.
    if (!IsDisabled()) RevokeFrom(entity, member);
    std::erase_if(members_, [&member](const Member& m) { return m.Key == &member || m.Entity.expired(); });
}

void FlagRelayToMembers::GrantTo(SimEntity& source, SimEntity& member) {
    if (grants_.Holds(member)) return;
    ExternalFlagGranter* granter = AcceptingGranter(member, config_.FlagName, &source);
    // Nothing is recorded without a granter, so the next enabling or repeated add tries this
    // member again.
    if (granter == nullptr) return;
    grants_.Add(member, &source, granter->Grant(member, &source, 0, 0));
}

void FlagRelayToMembers::RevokeFrom(SimEntity& source, SimEntity& member) {
    HeldGrants::Grant grant;
    // The record is taken out before the Destroyed() test, so it goes even when the member can no
    // longer be asked.
    if (!grants_.Take(member, grant)) return;
    if (member.Destroyed()) return;
    RevokeAtGranters(member, &source, grant.Token);
}

std::vector<SimEntity*> FlagRelayToMembers::Members() const {
    std::vector<SimEntity*> alive;
    // Each lock lasts for one pass of the loop, so the returned pointers keep no member alive and
    // are meant for use at once.
    for (const Member& m : members_)
        if (std::shared_ptr<SimEntity> e = m.Entity.lock()) alive.push_back(e.get());
    return alive;
}

void FlagRelayToMembers::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    // A copy: a grant may make a member report back.
    for (SimEntity* member : Members()) GrantTo(entity, *member);
}

void FlagRelayToMembers::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    // RevokeFrom doesn't look at IsDisabled() itself, so it works the same during this change of
    // state.
    for (SimEntity* member : Members()) RevokeFrom(entity, *member);
}

const TypeInfo& FlagRelayToMembers::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FlagRelayToMembers>("FlagRelayToMembers")
                                      .Base<ConditionalComponent>()
                                      .Interface<MemberListener>();
    return info;
}

} // namespace Veltor::Common
