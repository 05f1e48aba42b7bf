/*
 * Adds hover handling to a text label: entering looks up the tooltip host and passes it the text
 * callback, leaving hides the tooltip if the host was ever looked up. The lookup is kept in host_,
 * which both handlers share.
 */
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"

#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

namespace Veltor::Common {

namespace {

const TextLabelControl::TextCallback& EmptyHintText() {
    static const TextLabelControl::TextCallback empty = []() -> std::optional<std::string> { return std::string(); };
    return empty;
}

} // namespace

HintLabelControl::HintLabelControl() : HintTextSource(EmptyHintText()) {}

// The host lookup is left out, so a copy finds the host for itself on its first hover.
HintLabelControl::HintLabelControl(const HintLabelControl& source)
    : TextLabelControl(source), TooltipLayoutId(source.TooltipLayoutId),
      TooltipHostWidgetId(source.TooltipHostWidgetId), HintTextSource(source.HintTextSource) {}

void HintLabelControl::MouseEntered() {
    if (!TooltipHostWidgetId || !HintTextSource) return;
    TooltipHostControl& host = host_.Get(*this, *TooltipHostWidgetId);
    WidgetArgs arguments;
    // The callback itself is passed, not its present text, so the tooltip can ask for the text
    // later.
    arguments.Set(std::string(TooltipHostControl::TextArgument), HintTextSource);
    host.ShowTooltip(TooltipLayoutId.value_or(std::string()), std::move(arguments));
}

void HintLabelControl::MouseExited() {
    if (!TooltipHostWidgetId || !host_.LookedUp()) return;
    if (std::shared_ptr<TooltipHostControl> host = host_.Found()) host->HideCurrent();
}

const TypeInfo& HintLabelControl::StaticType() {
    using T = HintLabelControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("HintLabelControl")
                                      .Base<TextLabelControl>()
                                      .Field("TooltipLayoutId", &T::TooltipLayoutId)
                                      .Field("TooltipHostWidgetId", &T::TooltipHostWidgetId)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
