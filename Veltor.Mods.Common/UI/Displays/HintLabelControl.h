#pragma once

// A label with a tooltip: while the pointer is over it, the tooltip host
// named by TooltipHostWidgetId (found under the user-interface root on first
// use) shows the template TooltipLayoutId with HintTextSource as its text.

#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostLookup.h"

#include <memory>
#include <optional>
#include <string>

namespace Veltor::Common {

class HintLabelControl : public TextLabelControl {
public:
    HintLabelControl();
    HintLabelControl(const HintLabelControl& source);

    std::optional<std::string> TooltipLayoutId;
    // No tooltip without one.
    std::optional<std::string> TooltipHostWidgetId;
    // No tooltip when it is empty; the default answers the empty text.
    TextCallback HintTextSource;

    // Whether the tooltip host has been looked up.
    bool HostLookedUp() const noexcept { return host_.LookedUp(); }

    // NullReferenceError when the host id names no tooltip host under the
    // root.
    void MouseEntered() override;
    // Never looks the host up.
    void MouseExited() override;

    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    TooltipHostLookup host_;
};

} // namespace Veltor::Common
