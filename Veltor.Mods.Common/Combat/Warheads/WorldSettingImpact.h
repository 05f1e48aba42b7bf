#pragma once

// Sets Value on every world component holding a setting whose type name is
// ComponentType; -1 puts back each one's default. The target is not used.
// Rules name it "WorldSetting".

#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class WorldSettingImpact : public WarheadDefinition {
public:
    std::string ComponentType;
    int32_t Value = 0;

    void DoImpact(const CommandTarget& target, const ImpactArgs& args) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
