#pragma once

// A slider for a hue: its track is a strip of every hue at full saturation
// and value, made at initialisation as a 256 x 1 sheet of its own and
// stretched over the control, with a marker image centred on the current
// position (held inside the control). The slider's input, events and
// fields stay; its track, ticks and thumb are not drawn, and the value
// source is not polled.
//
// The strip's sheet goes when the control leaves the tree; a copy of an
// initialised strip builds its own.

#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"

#include <memory>
#include <string_view>

namespace Veltor {
class Sheet;
class SpriteFrame;
} // namespace Veltor

namespace Veltor::Common {

class HueStripSliderControl final : public SliderControl {
public:
    static constexpr std::string_view MarkerCollection = "hue-slider";
    static constexpr std::string_view MarkerImage = "marker";
    static constexpr int32_t StripWidth = 256;

    HueStripSliderControl();
    HueStripSliderControl(const HueStripSliderControl& source);
    ~HueStripSliderControl() override;

    const std::shared_ptr<Sheet>& StripSheet() const noexcept { return sheet_; }
    const std::shared_ptr<const SpriteFrame>& StripSprite() const noexcept { return strip_; }
    const std::shared_ptr<const SpriteFrame>& MarkerSprite() const noexcept { return marker_; }

    // Builds the strip and looks the marker up (InvalidOperationError naming
    // it when the interface images lack it).
    void Initialize(WidgetArgs& args) override;
    void Removed() override;
    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void BuildStrip();

    std::shared_ptr<Sheet> sheet_;
    std::shared_ptr<const SpriteFrame> strip_;
    std::shared_ptr<const SpriteFrame> marker_;
};

} // namespace Veltor::Common
