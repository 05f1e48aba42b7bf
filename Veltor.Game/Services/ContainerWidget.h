#pragma once

// A widget that only groups others (layout key "Container"). It never
// becomes the hovered widget itself; unless it is click-through, it takes
// every mouse event inside its bounds, so that nothing below it sees them.

#include "Veltor.Game/Services/WidgetNode.h"

namespace Veltor {

class ContainerWidget : public WidgetNode {
public:
    ContainerWidget();
    ContainerWidget(const ContainerWidget& source) = default;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    bool ClickThrough = true;

    bool HandleMouse(const PointerInput& input) override;
    // Containers show no hint of their own; their children may.
    std::optional<std::string> GetHint(Int2Pair point) const override;
    // One that is not click-through keeps the cursor of what lies below.
    bool TakesPointer() const override { return !ClickThrough; }
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
};

} // namespace Veltor
