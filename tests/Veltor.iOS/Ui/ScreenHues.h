#pragma once

// Counting the pixels of a frame that show a colour's hue: how the tests
// see which side's colour a part of the world is drawn in.

#include "UiDriver/UiDriver.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cmath>
#include <cstdint>

namespace Veltor::Testing::ScreenHues {

// The pixels within `reach` of the point whose hue lies within 0.04 of a
// turn of the colour's, clearly coloured (not a grey outline, white marks
// or deep shade).
inline int32_t PixelsOfHue(const UiDriver::Frame& frame, Int2Pair centre, uint32_t colour, int32_t reach = 30) {
    const ArgbColor wanted(colour);
    const HsvFloats target = ArgbColor::RgbToHsv(wanted.R(), wanted.G(), wanted.B());
    int32_t count = 0;
    for (int32_t y = centre.Y - reach; y <= centre.Y + reach; ++y)
        for (int32_t x = centre.X - reach; x <= centre.X + reach; ++x) {
            const ArgbColor pixel(frame.Pixel(x, y));
            const HsvFloats hsv = ArgbColor::RgbToHsv(pixel.R(), pixel.G(), pixel.B());
            const float apart = std::fabs(hsv.H - target.H);
            if (hsv.S > 0.35f && hsv.V > 0.12f && std::fmin(apart, 1.0f - apart) < 0.04f) ++count;
        }
    return count;
}

} // namespace Veltor::Testing::ScreenHues
