#pragma once

// Grants the state flag FlagName for Duration ticks (below 1: for good) to
// the entities it reaches (the target entity, or those within Range of a
// target point), through the first of each victim's external flag granters
// of that flag that accepts the firer. Rules name it "GrantFlag".

#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class GrantFlagImpact : public WarheadDefinition {
public:
    std::string FlagName;
    int32_t Duration = 0;
    WorldLength Range{1024};

    void DoImpact(const CommandTarget& target, const ImpactArgs& args) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
