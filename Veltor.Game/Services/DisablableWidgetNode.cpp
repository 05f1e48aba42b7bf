/*
 * Adds a disabled state that is answered by a callback, with the Disabled field as the default
 * answer.
 */
#include "Veltor.Game/Services/DisablableWidgetNode.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

DisablableWidgetNode::DisablableWidgetNode() : IsDisabled([this] { return Disabled; }) {}

DisablableWidgetNode::DisablableWidgetNode(const DisablableWidgetNode& source)
    : WidgetNode(source), Disabled(source.Disabled), IsDisabled(source.IsDisabled) {
    // The source's callback may refer to the source by address.
    std::weak_ptr<const WidgetNode> weakSource = source.weak_from_this();
    // The weak pointer is expired when no shared_ptr owns the source; its lifetime cannot be
    // followed then, and the copy uses its own field from the start.
    if (!weakSource.expired())
        IsDisabled = [weakSource, this, inherited = source.IsDisabled]() {
            // While the source lives, its callback as it was at copying decides, so changing the
            // copy's Disabled field has no effect unless that callback was empty. Once the source
            // is gone, the copy's field takes over.
            if (weakSource.lock()) return inherited ? inherited() : Disabled;
            return Disabled;
        };
    else
        IsDisabled = [this] { return Disabled; };
}

bool DisablableWidgetNode::IsDisabledNow() const {
    // Throws an error naming the widget, where calling an empty std::function would raise
    // bad_function_call.
    if (!IsDisabled) throw NullReferenceError(fmt::format("The widget {} has no disabled check.", Label()));
    return IsDisabled();
}

const TypeInfo& DisablableWidgetNode::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DisablableWidgetNode>("DisablableWidgetNode")
                                      .Base<WidgetNode>()
                                      .Field("Disabled", &DisablableWidgetNode::Disabled);
    return info;
}

} // namespace Veltor
