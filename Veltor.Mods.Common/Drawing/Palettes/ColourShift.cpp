/*
 * Works out how far the configured colour lies from the reference colour and registers that
 * difference with a target.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/ColourShift.h"

#include "Veltor.Mods.Common/Drawing/Palettes/ColourShiftTarget.h"

namespace Veltor::Common {

void ColourShift::ApplyTo(ColourShiftTarget& target) const {
    const ColourShiftConfig& c = *config_;
    HsvFloats hsv = ArgbColor::RgbToHsv(c.Colour.R(), c.Colour.G(), c.Colour.B());
    // Hue and saturation are differences, value a ratio: a hue of 0.58 against 0.33 shifts by
    // 0.25.
    target.AddShift(c.TargetName, hsv.H - c.ReferenceHue, hsv.S - c.ReferenceSaturation, hsv.V / c.ReferenceValue,
                    c.MinHue, c.MaxHue);
}

} // namespace Veltor::Common
