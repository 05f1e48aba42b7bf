#pragma once

// The small callbacks the layouts, dialogs and popups hand to widgets and
// to searches: predicates that pick a child by identifier, presence,
// visibility or class; the width of a label's visible text; handlers that
// close a popup and then act; a check box's toggle; and the colour of a
// status level. Callbacks that capture nothing are made once and shared.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class TextLabelControl;

using WidgetPredicate = std::function<bool(const WidgetNode*)>;

struct LayoutCallbacks {
    // The widget's identifier equals the id (ordinal).
    static WidgetPredicate IdIs(std::string id);
    static const WidgetPredicate& IsPresent();
    // Present and its visibility callback answers yes.
    static const WidgetPredicate& IsShownNow();
    // Present and of one of the classes (subclasses included).
    template <class... Classes>
    static const WidgetPredicate& IsOfClass() {
        static const WidgetPredicate predicate = [](const WidgetNode* widget) {
            return widget != nullptr && ((TypeCast<Classes>(widget) != nullptr) || ...);
        };
        return predicate;
    }

    // 0 for a missing or hidden label; else the width of its present text
    // (none: the empty text) in its font (the font table's KeyNotFoundError
    // for an unknown one).
    static int32_t VisibleTextWidth(const TextLabelControl* label);

    // Removes the widget from its parent (while both live), then runs the
    // action.
    static std::function<void()> CloseAndAct(std::weak_ptr<WidgetNode> widget, std::function<void()> action);
    // The same with a yes/no stored for the action.
    static std::function<void()> CloseAndAct(std::weak_ptr<WidgetNode> widget, std::function<void(bool)> action,
                                             bool value);
    // The same with two actions, in order.
    static std::function<void()> CloseAndAct(std::weak_ptr<WidgetNode> widget, std::function<void()> first,
                                             std::function<void()> second);

    // A yes/no a check box shows and inverts.
    struct Toggle {
        std::function<bool()> Get;
        std::function<void()> Invert;
    };
    static Toggle MakeToggle(bool initial);

    // Green, orange and red for status levels 0, 1 and 2; grey otherwise.
    static ArgbColor StatusColour(int32_t level) noexcept;

    // When the widget is shown: its width becomes the label's X, the spacing
    // and the width of the label's text in the label's font.
    static void FitWidthToText(WidgetNode& widget, const TextLabelControl& label, int32_t spacing);
};

} // namespace Veltor::Common
