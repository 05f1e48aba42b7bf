#pragma once

// The rules of a sound an entity plays each time its hit points change by
// damage of the listed types (any damage when the list is empty), with a
// volume factor.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <string>

namespace Veltor::Common {

class DamageSoundConfig final : public ConditionalComponentConfig {
public:
    std::string Sound = "hit";
    DamageKindSet DamageTypes;
    float Volume = 1.0f;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
