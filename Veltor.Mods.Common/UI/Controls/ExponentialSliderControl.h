#pragma once

// A slider whose position maps exponentially onto its value, so that small
// values get most of the track: the fraction f of the track gives
// ScaleFactor * e^(ExponentFactor * f) of the range, held to [0, 1] (the far
// end gives the whole range, the near end exactly 0). Every input
// behaviour, event and field is the slider's.

#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"

namespace Veltor::Common {

class ExponentialSliderControl final : public SliderControl {
public:
    double ScaleFactor = 0.001;
    double ExponentFactor = 6.908;

    // 0 for f <= 0 (and NaN), else the exponential held to [0, 1].
    float ValueFromFraction(float f) const;
    // The inverse, held to [0, 1]; values up to ScaleFactor (and NaN) give 0.
    float FractionFromValue(float v) const;

    int32_t PositionOf(float v) const override;
    float ValueAt(int32_t x) const override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
