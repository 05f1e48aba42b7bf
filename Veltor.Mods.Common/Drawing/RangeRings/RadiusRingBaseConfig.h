#pragma once

// The look shared by the radius-ring components: the circle's colour and
// width and its border's; each ring kind gives its own colour, and its
// circles while an entity of the kind is placed.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/PlacementCircleSource.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeCircleSource.h"

namespace Veltor::Common {

class RadiusRingBaseConfig : public ConditionalComponentConfig, public PlacementCircleSource {
public:
    ArgbColor Colour;
    float Width = 1.0f;
    ArgbColor BorderColour{0x60000000u};
    float BorderWidth = 3.0f;

    RangeCircleStyle Style() const noexcept { return {Colour, Width, BorderColour, BorderWidth}; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    explicit RadiusRingBaseConfig(ArgbColor colour) noexcept : Colour(colour) {}
};

} // namespace Veltor::Common
