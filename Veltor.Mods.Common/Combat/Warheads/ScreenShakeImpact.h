#pragma once

// Shakes the view around the target's centre through the world's screen
// shaker; a world without one is not shaken. Rules name it "ScreenShake".

#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class ScreenShakeImpact : public WarheadDefinition {
public:
    int32_t Duration = 0;
    int32_t Intensity = 0;
    float MultiplierX = 0.0f;
    float MultiplierY = 0.0f;

    void DoImpact(const CommandTarget& target, const ImpactArgs& args) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
