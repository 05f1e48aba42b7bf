/*
 * Shows a tooltip while the mouse is over a text label. Entering the label finds the host control
 * by its ID under the root widget and hands it the hint text callback with a layout ID; leaving
 * asks the same host to hide. The host is looked up on the first hover and then held weakly, so
 * the label never keeps it alive.
 */
#include "Veltor.Mods.Common/UI/HintLabelControl.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/TooltipHostControl.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

const TextLabelControl::TextCallback& EmptyHintText() {
    static const TextLabelControl::TextCallback empty = []() -> std::optional<std::string> { return std::string(); };
    return empty;
}

} // namespace

HintLabelControl::HintLabelControl() : HintTextSource(EmptyHintText()) {}

// The host lookup state is left out of the copy, so a cloned label finds its own host on its first
// hover.
HintLabelControl::HintLabelControl(const HintLabelControl& source)
    : TextLabelControl(source), TooltipLayoutId(source.TooltipLayoutId),
      TooltipHostWidgetId(source.TooltipHostWidgetId), HintTextSource(source.HintTextSource) {}

TooltipHostControl& HintLabelControl::Host() {
    if (!hostLookedUp_) {
        TooltipHostControl* found = WidgetRoot::Instance().Root().GetById<TooltipHostControl>(*TooltipHostWidgetId);
        if (found != nullptr) host_ = std::static_pointer_cast<TooltipHostControl>(found->shared_from_this());
        // Set even when nothing was found: the tree is searched once per label, and a miss makes
        // each later call throw below.
        hostLookedUp_ = true;
    }
    std::shared_ptr<TooltipHostControl> host = host_.lock();
    if (host == nullptr)
        throw NullReferenceError(
            fmt::format("The label {} has no tooltip host '{}' under the root.", Label(), *TooltipHostWidgetId));
    return *host;
}

void HintLabelControl::MouseEntered() {
    // A label without a host ID or a text source is a plain label, so hovering it must not reach
    // the throwing lookup.
    if (!TooltipHostWidgetId || !HintTextSource) return;
    TooltipHostControl& host = Host();
    WidgetArgs arguments;
    arguments.Set(std::string(TooltipHostControl::TextArgument), HintTextSource);
    host.ShowTooltip(TooltipLayoutId.value_or(std::string()), std::move(arguments));
}

void HintLabelControl::MouseExited() {
    // Without an earlier lookup this label has shown nothing. A host that has since been destroyed
    // is skipped here, whereas entering throws.
    if (!TooltipHostWidgetId || !hostLookedUp_) return;
    if (std::shared_ptr<TooltipHostControl> host = host_.lock()) host->HideCurrent();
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
