/*
 * Draws a label's text in one of two colours, picked at each draw from the disabled state of a
 * neighbouring control. DrawLabelText asks Linked() for that control; Linked() searches under the
 * parent until it finds it, then goes through a weak pointer, so the label does not keep the
 * control alive.
 */
#include "Veltor.Mods.Common/UI/Displays/LinkedStateLabelControl.h"

#include "Veltor.Game/Services/DisablableWidgetNode.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

ArgbColor LinkedInactiveColourMetric() {
    ArgbColor colour;
    return UiValueTable::TryGet(TextLabelControl::InactiveColourMetric, colour) ? colour : ArgbColor(0xFF808080u);
}

} // namespace

LinkedStateLabelControl::LinkedStateLabelControl()
    : InactiveColour(LinkedInactiveColourMetric()),
      stateColour_([this](const bool& disabled) { return disabled ? InactiveColour : TextColour; }) {}

// The id travels in copiedLinkId_, so a copy of a copy still follows the first id, while
// LinkedWidgetId stays unset in the copy. The lookup state starts afresh, and the colour function
// is built anew because it captures this.
LinkedStateLabelControl::LinkedStateLabelControl(const LinkedStateLabelControl& source)
    : TextLabelControl(source), InactiveColour(source.InactiveColour),
      copiedLinkId_(source.copiedLinkId_ ? source.copiedLinkId_ : source.LinkedWidgetId),
      stateColour_([this](const bool& disabled) { return disabled ? InactiveColour : TextColour; }) {}

DisablableWidgetNode& LinkedStateLabelControl::Linked() {
    if (!linkedFound_) {
        // A copied id wins over LinkedWidgetId, so setting that field on a copy whose source had
        // an id changes nothing.
        const std::optional<std::string>& id = copiedLinkId_ ? copiedLinkId_ : LinkedWidgetId;
        std::shared_ptr<WidgetNode> parent = Parent();
        DisablableWidgetNode* found = parent != nullptr && id ? parent->GetById<DisablableWidgetNode>(*id) : nullptr;
        if (found == nullptr)
            throw NullReferenceError(fmt::format("The label {} finds no disablable control '{}' beside it.", Label(),
                                                 id.value_or(std::string())));
        linked_ = std::static_pointer_cast<DisablableWidgetNode>(found->shared_from_this());
        // Set only after a successful search: a failed one throws and is tried again at the next
        // draw, while a control once found is not searched for again, even when it is gone.
        linkedFound_ = true;
    }
    std::shared_ptr<DisablableWidgetNode> linked = linked_.lock();
    if (linked == nullptr)
        throw NullReferenceError(fmt::format("The control linked to the label {} is gone.", Label()));
    return *linked;
}

void LinkedStateLabelControl::DrawLabelText(std::string_view text, const LabelFace& font, ArgbColor,
                                            Int2Pair position) {
    const ArgbColor colour = stateColour_.Get(Linked().IsDisabledNow());
    font.DrawPlain(text, colour, static_cast<float>(position.X), static_cast<float>(position.Y));
}

const TypeInfo& LinkedStateLabelControl::StaticType() {
    using T = LinkedStateLabelControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("LinkedStateLabelControl")
                                      .Base<TextLabelControl>()
                                      .Field("LinkedWidgetId", &T::LinkedWidgetId)
                                      .Field("InactiveColour", &T::InactiveColour)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
