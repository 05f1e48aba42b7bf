#pragma once

// Triggers the device's touch feedback Pattern when the target's centre is
// within earshot (the sound player gives it a level above 0 at volume
// Scale). Nothing without a sound player or a feedback service. Rules name
// it "Feedback".

#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class FeedbackImpact : public WarheadDefinition {
public:
    int32_t Pattern = 1;
    float Scale = 1.0f;

    void DoImpact(const CommandTarget& target, const ImpactArgs& args) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
