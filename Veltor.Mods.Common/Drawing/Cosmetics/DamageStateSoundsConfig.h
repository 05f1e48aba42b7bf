#pragma once

// The rules of the sounds an entity plays when damage of the listed types
// (any when the list is empty) moves it into heavy damage or kills it; one
// of the list is picked. An empty list plays nothing.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class DamageStateSoundsConfig final : public ComponentConfig {
public:
    std::vector<std::string> HeavyDamageSounds;
    std::vector<std::string> KilledSounds;
    DamageKindSet DamageTypes;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
