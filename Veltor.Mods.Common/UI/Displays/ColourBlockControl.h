#pragma once

// A rectangle filled with the colour a screen's ColourSource answers at
// each draw (the fixed Colour while it is unset); a press inside it runs
// Pressed and counts as handled, while Pressed is set (else the press goes
// on to the widgets under it). As a colour swatch, its child
// SelectionMarkId (a picture, say) shows only while the highlight test
// holds.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Colours/ColourSwatch.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Veltor::Common {

class ColourBlockControl final : public WidgetNode, public ColourSwatch {
public:
    static constexpr std::string_view SelectionMarkId = "SELECTED";

    using ColourCallback = std::function<ArgbColor()>;
    using PointerCallback = std::function<void(const PointerInput&)>;

    ColourBlockControl() = default;
    // The colour and the callbacks.
    ColourBlockControl(const ColourBlockControl& source) = default;

    ArgbColor Colour = ArgbColor(0xFFFFFFFFu);
    ColourCallback ColourSource;
    PointerCallback Pressed;

    ArgbColor CurrentColour() const { return ColourSource ? ColourSource() : Colour; }
    // Without a highlight test the block is never highlighted.
    bool Highlighted() const { return highlighted_ && highlighted_(); }

    void SetColourSource(std::function<ArgbColor()> source) override { ColourSource = std::move(source); }
    void SetHighlightTest(std::function<bool()> test) override;

    bool HandleMouse(const PointerInput& input) override;
    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::function<bool()> highlighted_;
};

} // namespace Veltor::Common
