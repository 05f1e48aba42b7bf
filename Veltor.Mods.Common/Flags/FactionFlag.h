#pragma once

// Holds one state flag while enabled and the entity's faction is listed. The
// faction is the owner's when the entity is created; with FollowOwnerFaction
// an owner change to another faction takes the new one and tests again,
// whether the component is enabled or not.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace Veltor::Common {

class FactionFlagConfig final : public ConditionalComponentConfig {
public:
    std::string FlagName;
    std::set<std::string> Factions;
    bool FollowOwnerFaction = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class FactionFlag final : public ConditionalComponent, public OwnerChangedListener {
public:
    explicit FactionFlag(const FactionFlagConfig& config) : ConditionalComponent(&config), config_(config) {}

    int32_t Token() const noexcept { return token_; }
    const std::string& FactionName() const noexcept { return factionName_; }

    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    const FactionFlagConfig& config_;
    std::string factionName_;
    int32_t token_ = NoFlagToken;
};

} // namespace Veltor::Common
