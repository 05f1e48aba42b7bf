#pragma once

// Flags that follow a fact about the entity's owner: its bot type, or that
// it takes part in the fighting. An owner change always gives the flag back
// before it tests the new owner, so the entity never holds two tokens.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

// The shared shape: tested at creation and at every owner change, after
// the flag was given back.
class OwnerFactFlag : public Object, public CreatedListener, public OwnerChangedListener {
public:
    int32_t Token() const noexcept { return token_; }
    void Created(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    static const TypeInfo& StaticType();

protected:
    OwnerFactFlag() = default;
    virtual const std::string& FlagName() const = 0;
    // Whether the owner (never null) earns the flag.
    virtual bool Holds(const ParticipantObject& owner) const = 0;

private:
    void GrantFor(SimEntity& entity, const ParticipantObject* owner);

    int32_t token_ = NoFlagToken;
};

class BotTypeFlagConfig final : public ComponentConfig {
public:
    std::string FlagName;
    std::vector<std::string> BotTypes;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// Held while the owner is a bot of a listed type.
class BotTypeFlag final : public OwnerFactFlag {
public:
    explicit BotTypeFlag(const BotTypeFlagConfig& config) : config_(config) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    const std::string& FlagName() const override { return config_.FlagName; }
    bool Holds(const ParticipantObject& owner) const override;

private:
    const BotTypeFlagConfig& config_;
};

class CombatantOwnerFlagConfig final : public ComponentConfig {
public:
    std::string FlagName;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// Held while the owner is not a non-combatant.
class CombatantOwnerFlag final : public OwnerFactFlag {
public:
    explicit CombatantOwnerFlag(const CombatantOwnerFlagConfig& config) : config_(config) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    const std::string& FlagName() const override { return config_.FlagName; }
    bool Holds(const ParticipantObject& owner) const override { return !owner.IsNonCombatant(); }

private:
    const CombatantOwnerFlagConfig& config_;
};

} // namespace Veltor::Common
