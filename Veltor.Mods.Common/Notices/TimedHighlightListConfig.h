#pragma once

// Gives the world entity its timed highlight list: the size a marker starts
// at and shrinks to (in the radar's units), how much it loses per tick, and
// how far it turns per tick (radians, clockwise).

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class TimedHighlightListConfig final : public ComponentConfig {
public:
    int32_t StartRadius = 200;
    int32_t EndRadius = 15;
    int32_t RadiusStep = 4;
    float SpinStep = 0.12f;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
