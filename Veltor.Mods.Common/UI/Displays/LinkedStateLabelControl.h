#pragma once

// A label that takes the inactive colour exactly while another control of
// its panel (LinkedWidgetId, found through the label's parent on first
// draw) is disabled, and its text colour otherwise; always plain, whatever
// its own colour source and outline flags say. A copy follows the control
// of the id its source had, under its own parent.

#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <memory>
#include <optional>
#include <string>

namespace Veltor {
class DisablableWidgetNode;
}

namespace Veltor::Common {

class LinkedStateLabelControl final : public TextLabelControl {
public:
    LinkedStateLabelControl();
    LinkedStateLabelControl(const LinkedStateLabelControl& source);

    std::optional<std::string> LinkedWidgetId;
    ArgbColor InactiveColour;

    // NullReferenceError when no disablable control of the id is found.
    void DrawLabelText(std::string_view text, const LabelFace& font, ArgbColor colour, Int2Pair position) override;

    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    DisablableWidgetNode& Linked();

    // The id a copy follows: its source's.
    std::optional<std::string> copiedLinkId_;
    std::weak_ptr<DisablableWidgetNode> linked_;
    bool linkedFound_ = false;
    LastResultCache<bool, ArgbColor> stateColour_;
};

} // namespace Veltor::Common
