/*
 * Takes hue, saturation and value from one colour at construction, then applies them to the listed
 * indices.
 */
#include "Veltor.Game/Graphics/Palettes/HueRemap.h"

#include "Veltor.Game/Primitives/FloatMinMax.h"

namespace Veltor {

HueRemap::HueRemap(std::set<int32_t> indices, ArgbColor colour) : indices_(std::move(indices)) {
    RgbFloats linear = colour.ToLinear();
    HsvFloats hsv = ArgbColor::RgbToHsvFloats(linear.R, linear.G, linear.B);
    hue_ = hsv.H;
    saturation_ = hsv.S;
    value_ = hsv.V;
}

ArgbColor HueRemap::RemapColour(ArgbColor colour, int32_t index) const {
    if (!indices_.contains(index)) return colour;
    RgbFloats linear = colour.ToLinear();
    // The largest channel is the brightness kept: 0.5 with a value_ of 0.8 gives 0.4. The original
    // alpha is passed on unchanged.
    float brightest = FloatMax(FloatMax(linear.R, linear.G), linear.B);
    RgbFloats rgb = ArgbColor::HsvToRgb(hue_, saturation_, brightest * value_);
    return ArgbColor::FromLinear(colour.A(), rgb.R, rgb.G, rgb.B);
}

} // namespace Veltor
