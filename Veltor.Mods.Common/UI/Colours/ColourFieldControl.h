#pragma once

// The two-dimensional part of a colour picker: for one hue, every
// saturation from top (SaturationMax) to bottom (SaturationMin) and every
// value from left (ValueMin) to right (ValueMax), with a marker filled with
// the current colour. Pressing and dragging pick saturation and value, held
// to the allowed ranges; the hue is set from outside. The field is drawn
// into a 256 x 256 sheet of the control's own, released when the control
// leaves the tree (a copy of an initialised field builds its own).

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/CopyableEvent.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class Sheet;
class SpriteFrame;
struct SoundSetTables;
} // namespace Veltor

namespace Veltor::Common {

class ColourFieldControl final : public WidgetNode {
public:
    static constexpr std::string_view MarkerCollection = "colour-field";
    static constexpr std::string_view MarkerImage = "marker";
    static constexpr int32_t FieldSize = 256;

    ColourFieldControl();
    ColourFieldControl(const ColourFieldControl& source);
    ~ColourFieldControl() override;

    // The sound context of the press sound (the scroll area's
    // SoundContextArgument at initialisation); null plays nothing.
    const SoundSetTables* SoundContext = nullptr;
    // Played when a drag starts; the buttons' press sound metric.
    std::string PressSoundName;
    // Raised whenever the picked colour changes.
    CopyableEvent<> Changed;
    // Setting these raises nothing.
    float Hue = 0;
    float Saturation = 0;
    float Value = 0;
    float SaturationMin = 0;
    float SaturationMax = 0;
    float ValueMin = 0;
    float ValueMax = 0;

    ArgbColor GetColour() const;
    // Hue as given, saturation and value held to the ranges; raises Changed
    // unless the colour's hue, saturation and value are the current ones.
    void SetColour(ArgbColor colour);
    // Stores the ranges and redraws the field for the hue (useHue) or for
    // Hue; the given hue only colours the picture.
    void SetRanges(bool useHue, float hue, float saturationMin, float saturationMax, float valueMin, float valueMax);

    const std::shared_ptr<Sheet>& FieldSheet() const noexcept { return sheet_; }
    // The allowed part of the field on the sheet.
    const std::shared_ptr<const SpriteFrame>& AreaSprite() const noexcept { return area_; }
    bool IsDragging() const noexcept { return dragging_; }

    // WidgetNode.
    void Initialize(WidgetArgs& args) override;
    void Removed() override;
    // InvalidOperationError naming the marker when the interface images
    // lack it.
    void DrawPassA() override;
    bool HandleMouse(const PointerInput& input) override;
    bool YieldMouseFocus(const PointerInput& input) override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Saturation and value from a point relative to the render origin.
    void PickAt(Int2Pair point);

    std::shared_ptr<Sheet> sheet_;
    std::shared_ptr<const SpriteFrame> area_;
    bool dragging_ = false;
};

} // namespace Veltor::Common
