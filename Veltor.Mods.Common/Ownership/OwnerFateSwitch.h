#pragma once

// Decides an entity's fate when it is triggered: FateMode 0 hands it to the
// first participant named NewOwnerName (nothing when there is none), 1
// removes it, 2 kills it (the entity itself the attacker, FateDamageKinds
// the blow's kinds); other modes do nothing. Nothing while disabled.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <cstdint>
#include <string>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class OwnerFateSwitchConfig final : public ConditionalComponentConfig {
public:
    static constexpr const char* DefaultNewOwnerName = "Neutral";
    static constexpr int32_t NewOwnerMode = 0, RemoveMode = 1, KillMode = 2;

    std::string NewOwnerName = DefaultNewOwnerName;
    DamageKindSet FateDamageKinds;
    int32_t FateMode = KillMode;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class OwnerFateSwitch final : public ConditionalComponent {
public:
    explicit OwnerFateSwitch(const OwnerFateSwitchConfig& config) : ConditionalComponent(&config), config_(&config) {}

    bool IsNewOwner(const ParticipantObject& participant) const;
    void Apply(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const OwnerFateSwitchConfig* config_;
};

} // namespace Veltor::Common
