#pragma once

// A turning circle of the longest range of the entity's attack components
// (see RotatingRangeCircle).

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <cstdint>

namespace Veltor::Common {

class RotatingRangeCircleConfig final : public ComponentConfig {
public:
    // Pass 1 draws with the selected entities' annotations, pass 0 among the
    // overlays that every entity shows.
    static constexpr int32_t SelectedPass = 1;
    static constexpr int32_t OverlayPass = 0;

    // Added to the circle's angle every tick.
    TurnAngle RotationStep{-1};
    int32_t Segments = 0;
    ArgbColor Colour{0x8032CD32u};
    float Width = 1.0f;
    ArgbColor BorderColour{0x60000000u};
    float BorderWidth = 3.0f;
    int32_t RenderPass = SelectedPass;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
