#pragma once

// Holds one state flag while the entity's damage state is in a set. A state
// is in the set when the set has every bit of it. One of the grant sounds
// plays when the flag comes, one of the revoke sounds when it goes.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Health/DamageState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class Health;

class DamageStateFlagConfig final : public ComponentConfig {
public:
    std::string FlagName;
    std::vector<std::string> GrantSounds;
    std::vector<std::string> RevokeSounds;
    // Battered and Crippled.
    int32_t GrantStates = static_cast<int32_t>(DamageState::Battered) | static_cast<int32_t>(DamageState::Crippled);
    bool KeepOnceGranted = false;

    bool Contains(DamageState state) const noexcept {
        const int32_t bits = static_cast<int32_t>(state);
        return (GrantStates & bits) == bits;
    }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class DamageStateFlag final : public Object, public CreatedListener, public DamageStateListener {
public:
    explicit DamageStateFlag(const DamageStateFlagConfig& config) : config_(config) {}

    const DamageStateFlagConfig& Config() const noexcept { return config_; }
    int32_t Token() const noexcept { return token_; }

    // Reads the state of the entity's health and grants when it is in the set.
    void Created(SimEntity& entity) override;
    // Grants for the state when it is in the set and nothing is held.
    void Update(SimEntity& entity, DamageState state);
    void OnDamageStateChanged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const DamageStateFlagConfig& config_;
    Health* health_ = nullptr;
    int32_t token_ = NoFlagToken;
};

} // namespace Veltor::Common
