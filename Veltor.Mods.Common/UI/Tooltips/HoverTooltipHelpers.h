#pragma once

// Helpers for screens that show a small tooltip of the item under the
// pointer.
//
// BindHoverTooltip wires a tooltip container with a name label and a
// description label to the item source: the container shows while the
// source answers an item, and before each draw of the host a new item's
// texts are put in the labels and the container is sized to them (the same
// item again measures nothing). A missing label is the container's lookup
// error, a font the font table lacks its KeyNotFoundError.
//
// AppendKeyBindingText adds the item's bound key to the texts of a control:
// the interface value under KeyTextPrefix + the key's name when there is
// one, otherwise the key's name, after KeySeparator. The texts chosen are
// those of the first class the control is an instance of, in this order:
// a hint label's tooltip text, a text label's text, a picture's tooltip
// text, a button's label text and tooltip text. Any other control is an
// InvalidOperationError (no case matches).

#include <functional>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class TooltipHostControl;
struct HoverTooltipItem;

class HoverTooltipHelpers {
public:
    static constexpr std::string_view NameLabelId = "NAME";
    static constexpr std::string_view DescriptionLabelId = "DESC";
    static constexpr std::string_view FallbackDescription = "No description";
    static constexpr std::string_view KeyTextPrefix = "KeyText-";
    static constexpr std::string_view KeySeparator = " - ";

    // Null: nothing is hovered.
    using ItemSource = std::function<const HoverTooltipItem*()>;

    static void BindHoverTooltip(WidgetNode& container, TooltipHostControl& host, ItemSource source);
    static void AppendKeyBindingText(WidgetNode& control, const HoverTooltipItem& item);
};

} // namespace Veltor::Common
