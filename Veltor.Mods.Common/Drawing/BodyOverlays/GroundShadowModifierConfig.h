#pragma once

// The settings of a shadow an entity casts on the ground with its own
// sprites: a tinted copy of each, lowered to the terrain under the entity
// and moved by ShadowOffset, drawn ZOffset depth steps below its source.
//
//     GroundShadowModifier:
//         ShadowColour: 8C000000
//         ShadowOffset: 0,128,0
//         ZOffset: -5

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class GroundShadowModifierConfig : public ConditionalComponentConfig {
public:
    // Black at alpha 140.
    ArgbColor ShadowColour{0x8C000000u};
    Int3Offset ShadowOffset{};
    int32_t ZOffset = -5;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
