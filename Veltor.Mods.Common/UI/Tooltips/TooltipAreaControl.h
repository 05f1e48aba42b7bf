#pragma once

// An invisible area that shows a tooltip while the pointer is over it: the
// tooltip host named by TooltipHostWidgetId builds TooltipLayoutId with the
// three tooltip values under FirstArgument, SecondArgument and
// ThirdArgument. Without a host id the area is inert.

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostLookup.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Common {

class TooltipAreaControl final : public WidgetNode {
public:
    static constexpr std::string_view FirstArgument = "tooltipFirst";
    static constexpr std::string_view SecondArgument = "tooltipSecond";
    static constexpr std::string_view ThirdArgument = "tooltipThird";

    TooltipAreaControl() = default;
    // The ids and the values; the host is looked up again.
    TooltipAreaControl(const TooltipAreaControl& source);

    std::optional<std::string> TooltipHostWidgetId;
    std::optional<std::string> TooltipLayoutId;
    // The third value alone may change on its own.
    std::any ThirdValue;

    void SetTooltipValues(std::any first, std::any second, std::any third);
    const std::any& FirstValue() const noexcept { return first_; }
    const std::any& SecondValue() const noexcept { return second_; }

    // NullReferenceError when the host id names no tooltip host.
    void MouseEntered() override;
    void MouseExited() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::any first_;
    std::any second_;
    TooltipHostLookup host_;
};

} // namespace Veltor::Common
