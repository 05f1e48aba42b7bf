#pragma once

// Fills its rectangle with a gradient between four corner colours, each
// from a callback asked once per frame (by default the control's own
// colour of that corner).

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <functional>
#include <memory>

namespace Veltor::Common {

class GradientRectControl final : public WidgetNode {
public:
    using ColourSource = std::function<ArgbColor()>;

    GradientRectControl();
    // Takes the four sources, not the colours: a copy's default sources
    // answer the colours of the control it was copied from while that one
    // lives, and the copy's own colours after that.
    GradientRectControl(const GradientRectControl& source);

    ArgbColor TopLeftColour;
    ArgbColor TopRightColour;
    ArgbColor BottomRightColour;
    ArgbColor BottomLeftColour;
    ColourSource TopLeftSource;
    ColourSource TopRightSource;
    ColourSource BottomRightSource;
    ColourSource BottomLeftSource;

    void DrawPassA() override;

    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
