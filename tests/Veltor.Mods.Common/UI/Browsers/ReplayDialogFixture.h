/*
 * Gives tests a dialog they can drive without a real screen: widget types, the layout text that
 * uses them, and helpers that inspect the result. A fixture hands ReplayDialogLayouts and
 * RegisterReplayDialogTypes to its layout content, so that code under test can open a prompt by
 * template name. DialogMessage and ClickDialog then go through WidgetRoot::Instance() to the top
 * window, so they see whatever dialog was opened last and report its absence by nullopt or false.
 */
#pragma once

// The standard dialogs for the replay tests: both templates under layout
// names of their own, with readers of the shown message and button clicks.

#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Common::ReplayTesting {

// Adds nothing to TextLabelControl but a type identity. It is described as
// ReplayDialogLabelWidget, while the layout text writes ReplayDialogLabel without the suffix, so
// the two spellings have to change together.
class ReplayDialogLabel final : public TextLabelControl {
public:
    static const TypeInfo& StaticType() {
        // A function-local static is initialised once, on the first call, so later calls return
        // the same TypeInfo object.
        static const TypeInfo& info =
            TypeInfo::Describe<ReplayDialogLabel>("ReplayDialogLabelWidget").Base<TextLabelControl>().Creatable();
        return info;
    }
    // Reports the most derived type when the widget is held through a base pointer, as the
    // window's children are.
    const TypeInfo& Type() const override { return StaticType(); }
};

// Its declared base, ClickableControl, is the type ClickDialog asks for when it looks a button up
// by id.
class ReplayDialogButton final : public ClickableControl {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ReplayDialogButton>("ReplayDialogButtonWidget").Base<ClickableControl>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Used by the TEXT_INPUT_PROMPT template for its INPUT_TEXT row; the two-button prompt has no
// field.
class ReplayDialogField final : public TextInputControl {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ReplayDialogField>("ReplayDialogFieldWidget").Base<TextInputControl>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A further widget type used in the layout text below needs its own line here, since the layouts
// refer to these types by name.
inline void RegisterReplayDialogTypes(TypeRegistry& registry) {
    registry.Add<ReplayDialogLabel>();
    registry.Add<ReplayDialogButton>();
    registry.Add<ReplayDialogField>();
}

// The adjacent literals join into one text in which indentation carries the nesting, so each row
// needs its own "\n" and the right number of spaces. The buttons of the two-button prompt start
// hidden, while those of the text input prompt do not.
inline constexpr const char* ReplayDialogLayouts = "Container@TWOBUTTON_PROMPT:\n"
                                                   "    Width: 300\n"
                                                   "    Height: 100\n"
                                                   "    Children:\n"
                                                   "        ReplayDialogLabel@PROMPT_TITLE:\n"
                                                   "            Height: 20\n"
                                                   "        ReplayDialogLabel@PROMPT_TEXT:\n"
                                                   "            Height: 20\n"
                                                   "        ReplayDialogButton@CONFIRM_BUTTON:\n"
                                                   "            Height: 20\n"
                                                   "            Visible: false\n"
                                                   "        ReplayDialogButton@CANCEL_BUTTON:\n"
                                                   "            Height: 20\n"
                                                   "            Visible: false\n"
                                                   "Container@TEXT_INPUT_PROMPT:\n"
                                                   "    Width: 300\n"
                                                   "    Height: 100\n"
                                                   "    Children:\n"
                                                   "        ReplayDialogLabel@PROMPT_TITLE:\n"
                                                   "            Height: 20\n"
                                                   "        ReplayDialogLabel@PROMPT_TEXT:\n"
                                                   "            Height: 20\n"
                                                   "        ReplayDialogField@INPUT_TEXT:\n"
                                                   "            Height: 20\n"
                                                   "        ReplayDialogButton@ACCEPT_BUTTON:\n"
                                                   "            Height: 20\n"
                                                   "        ReplayDialogButton@CANCEL_BUTTON:\n"
                                                   "            Height: 20\n";

// The last message line of the top window, none without a window.
inline std::optional<std::string> DialogMessage() {
    const std::shared_ptr<WidgetNode> window = WidgetRoot::Instance().TopWindow();
    if (window == nullptr) return std::nullopt;
    std::optional<std::string> text;
    // There is no break, so with several matching rows the last one wins. Only direct children are
    // looked at, and TextSource is called at this moment, so the result is the current text. A
    // window without such a label gives nullopt, just as no window does.
    for (const std::shared_ptr<WidgetNode>& child : window->Children())
        if (child->Id == StandardDialogIds::TextRow)
            if (auto* label = TypeCast<TextLabelControl>(child.get()); label != nullptr && label->TextSource)
                text = label->TextSource();
    return text;
}

// Clicks the top window's button of that id; false when there is none.
inline bool ClickDialog(std::string_view id) {
    // Holding the shared pointer keeps the window alive while the handler runs, even if that
    // handler closes it.
    const std::shared_ptr<WidgetNode> window = WidgetRoot::Instance().TopWindow();
    if (window == nullptr) return false;
    auto* button = window->GetById<ClickableControl>(id);
    // An unbound button counts as a failed click, which lets a test tell a missing handler from
    // one that does nothing. Visibility is not consulted, so a hidden button with a handler can be
    // clicked too.
    if (button == nullptr || !button->Activated) return false;
    button->Activated();
    return true;
}

} // namespace Veltor::Common::ReplayTesting
