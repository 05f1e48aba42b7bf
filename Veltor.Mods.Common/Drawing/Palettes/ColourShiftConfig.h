#pragma once

// A colour shift of the rules: the colours of a source hue band (a team
// colour drawn in green, say) are moved towards Colour's hue, saturation and
// value. The reference figures describe the unshifted source colour.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class ColourShift;

class ColourShiftConfig : public Object {
public:
    // Names the setting among its kind; the shift itself does not read it.
    std::string Key;
    // The name the shift is registered under with its target.
    std::string TargetName;
    ArgbColor Colour;
    float MinHue = 0.29f;
    float MaxHue = 0.37f;
    float ReferenceHue = 0.33f;
    float ReferenceSaturation = 0.925f;
    float ReferenceValue = 0.95f;

    // A shift holding this configuration, which must outlive it.
    std::unique_ptr<ColourShift> Create() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
