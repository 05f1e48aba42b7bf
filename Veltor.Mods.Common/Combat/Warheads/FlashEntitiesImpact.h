#pragma once

// Makes the entities it reaches flash Count times, every Interval ticks, in
// Colour (its alpha byte is not used) at the alpha Strength: the target
// entity when Range is zero, else those within Range of the target's
// centre. The flashes are made at the end of the frame. Rules name it
// "FlashEntities".

#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class FlashEntitiesImpact : public WarheadDefinition {
public:
    ArgbColor Colour{0xFFFFFFFFu};
    float Strength = 0.5f;
    int32_t Count = 2;
    int32_t Interval = 2;
    WorldLength Range{};

    void DoImpact(const CommandTarget& target, const ImpactArgs& args) override;
    // ContentError naming Interval when it is below 1.
    void RulesLoaded() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
