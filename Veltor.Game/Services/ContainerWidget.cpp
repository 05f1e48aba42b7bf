/*
 * Implements a grouping widget that stays out of hovering and hints, and claims mouse events only
 * when ClickThrough is off.
 */
#include "Veltor.Game/Services/ContainerWidget.h"

namespace Veltor {

ContainerWidget::ContainerWidget() { IgnoreMouseOver = true; }

const TypeInfo& ContainerWidget::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ContainerWidget>("ContainerWidget")
                                      .Base<WidgetNode>()
                                      .Field("ClickThrough", &ContainerWidget::ClickThrough)
                                      .Creatable();
    return info;
}

// With the default ClickThrough of true this returns false everywhere, so the event is not taken
// here. When it is off, the result depends on the position alone, whatever the kind of event.
bool ContainerWidget::HandleMouse(const PointerInput& input) {
    return !ClickThrough && EventBounds().Contains(input.Position);
}

} // namespace Veltor

namespace Veltor {

std::optional<std::string> ContainerWidget::GetHint(Int2Pair point) const {
    (void)point;
    // An empty optional means that there is no hint, at any point.
    return std::nullopt;
}

} // namespace Veltor
