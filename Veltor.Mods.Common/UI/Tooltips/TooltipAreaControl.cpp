/*
 * Turns the pointer entering and leaving an area into show and hide requests on a tooltip host.
 * The stored values are handed over on entry, so replacing one while the tooltip is up takes
 * effect at the next entry.
 */
#include "Veltor.Mods.Common/UI/Tooltips/TooltipAreaControl.h"

#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <utility>

namespace Veltor::Common {

TooltipAreaControl::TooltipAreaControl(const TooltipAreaControl& source)
    : WidgetNode(source), TooltipHostWidgetId(source.TooltipHostWidgetId), TooltipLayoutId(source.TooltipLayoutId),
      ThirdValue(source.ThirdValue), first_(source.first_), second_(source.second_) {}

void TooltipAreaControl::SetTooltipValues(std::any first, std::any second, std::any third) {
    first_ = std::move(first);
    second_ = std::move(second);
    ThirdValue = std::move(third);
}

void TooltipAreaControl::MouseEntered() {
    if (!TooltipHostWidgetId) return;
    TooltipHostControl& host = host_.Get(*this, *TooltipHostWidgetId);
    WidgetArgs arguments;
    arguments.Set(std::string(FirstArgument), first_);
    arguments.Set(std::string(SecondArgument), second_);
    arguments.Set(std::string(ThirdArgument), ThirdValue);
    // A missing layout id does not stop the request: it is passed on as an empty string, which the
    // host stores like any other template id.
    host.ShowTooltip(TooltipLayoutId.value_or(std::string()), std::move(arguments));
}

void TooltipAreaControl::MouseExited() {
    if (!TooltipHostWidgetId) return;
    // The id returned by ShowTooltip is not kept, so leaving asks the host to hide whatever is
    // current.
    host_.Get(*this, *TooltipHostWidgetId).HideCurrent();
}

const TypeInfo& TooltipAreaControl::StaticType() {
    using T = TooltipAreaControl;
    // Only the two ids are registered as fields; the tooltip values have to be set from code.
    static const TypeInfo& info = TypeInfo::Describe<T>("TooltipAreaControl")
                                      .Base<WidgetNode>()
                                      .Field("TooltipHostWidgetId", &T::TooltipHostWidgetId)
                                      .Field("TooltipLayoutId", &T::TooltipLayoutId)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
