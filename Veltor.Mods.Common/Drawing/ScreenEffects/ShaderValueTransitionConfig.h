#pragma once

// A timed blend of a shader value from the one before to a new one over
// TransitionTicks ticks of 40 ms (see ShaderValueTransition). The world's
// load starts one towards TriggerValue.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class ShaderValueTransitionConfig final : public ComponentConfig {
public:
    int32_t TransitionTicks = 10;
    int32_t TriggerValue = 0;
    // The value the match menu advances to while it is open (0 when it
    // closes, 1 when the match is left).
    int32_t MenuValue = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
