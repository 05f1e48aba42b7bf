#pragma once

// A rectangle filled with the colour a screen's ColourSource answers at
// each draw (the fixed Colour while it is unset); a press inside it runs
// Pressed, when set, and counts as handled.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <functional>
#include <memory>

namespace Veltor::Common {

class ColourBlockControl final : public WidgetNode {
public:
    using ColourCallback = std::function<ArgbColor()>;
    using PointerCallback = std::function<void(const PointerInput&)>;

    ColourBlockControl() = default;
    // The colour and the callbacks.
    ColourBlockControl(const ColourBlockControl& source) = default;

    ArgbColor Colour = ArgbColor(0xFFFFFFFFu);
    ColourCallback ColourSource;
    PointerCallback Pressed;

    ArgbColor CurrentColour() const { return ColourSource ? ColourSource() : Colour; }

    bool HandleMouse(const PointerInput& input) override;
    void DrawPassA() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
