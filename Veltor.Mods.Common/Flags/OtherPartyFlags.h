#pragma once

// Flags an entity switches on at others, through the receivers' granters:
// FlagOnOtherParty at the other entity of each interaction, for a time or
// for good; FlagRelayToMembers at every member while the component is
// enabled. The own entity is the source of every grant.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Flags/EntityPairNotices.h"
#include "Veltor.Mods.Common/Flags/GranterChoice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class FlagOnOtherPartyConfig final : public ConditionalComponentConfig {
public:
    // The receivers' granter flag.
    std::string FlagName;
    // Below 1 the grant stands until revoked, and this component never
    // revokes.
    int32_t DurationTicks = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class FlagOnOtherParty final : public ConditionalComponent, public InteractionListener {
public:
    explicit FlagOnOtherParty(const FlagOnOtherPartyConfig& config) : ConditionalComponent(&config), config_(config) {}

    // Grants at a living other entity whose granter accepts this entity.
    void OnInteraction(SimEntity& entity, SimEntity& other) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const FlagOnOtherPartyConfig& config_;
};

class FlagRelayToMembersConfig final : public ConditionalComponentConfig {
public:
    std::string FlagName;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class FlagRelayToMembers final : public ConditionalComponent, public MemberListener {
public:
    explicit FlagRelayToMembers(const FlagRelayToMembersConfig& config)
        : ConditionalComponent(&config), config_(config) {}

    // Members are followed whether or not the component is enabled; grants
    // stand only while it is.
    void OnMemberAdded(SimEntity& entity, SimEntity& member) override;
    void OnMemberRemoved(SimEntity& entity, SimEntity& member) override;

    // Once per member without a standing grant (a refused grant stands as
    // NoFlagToken until the member leaves or the component is disabled).
    void GrantTo(SimEntity& source, SimEntity& member);
    // Drops the member's grant; a member already destroyed is not asked.
    void RevokeFrom(SimEntity& source, SimEntity& member);

    // The members in the order they were added; gone ones are skipped.
    std::vector<SimEntity*> Members() const;
    const HeldGrants& Grants() const noexcept { return grants_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    struct Member {
        std::weak_ptr<SimEntity> Entity;
        const SimEntity* Key;
    };
    const FlagRelayToMembersConfig& config_;
    std::vector<Member> members_;
    HeldGrants grants_;
};

} // namespace Veltor::Common
