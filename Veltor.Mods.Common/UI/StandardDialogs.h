#pragma once

// The program's two standard modal dialogs, opened from widget templates
// and filled in by fixed widget ids: a confirmation with a title, a message
// of any number of lines and up to three buttons, and a text input with a
// title, a prompt, one text field, accept and cancel and an optional
// validator. Texts are localised once, when the dialog opens; the message
// and argument lists are LocalizeText's (name, value, name, value ...).
//
// The confirmation's message rows are clones of the text-row template, one
// per line (a line wider than the row is broken at spaces, or after the
// '/' of a path, to its width),
// placed one template height apart; the window grows by the rows
// and moves up by half of that, and the buttons move down below them. The
// confirm and cancel buttons close the dialog before their callback; the
// third button's action decides that itself. A missing button of the
// confirmation is simply not set up; a missing title, text-row template,
// prompt, input, accept or cancel button fails with the lookup's error
// naming its id.

#include "Veltor.Game/DataTree/MessageArgument.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

struct StandardDialogIds {
    static constexpr std::string_view TwoButtonTemplate = "TWOBUTTON_PROMPT";
    static constexpr std::string_view ThreeButtonTemplate = "THREEBUTTON_PROMPT";
    static constexpr std::string_view TextInputTemplate = "TEXT_INPUT_PROMPT";
    // Shared by both dialogs.
    static constexpr std::string_view Title = "PROMPT_TITLE";
    // The confirmation's text-row template and the text input's prompt.
    static constexpr std::string_view TextRow = "PROMPT_TEXT";
    static constexpr std::string_view Cancel = "CANCEL_BUTTON";
    static constexpr std::string_view Confirm = "CONFIRM_BUTTON";
    static constexpr std::string_view Other = "OTHER_BUTTON";
    static constexpr std::string_view Input = "INPUT_TEXT";
    static constexpr std::string_view Accept = "ACCEPT_BUTTON";
};

using DialogAction = std::function<void()>;
using DialogArguments = std::vector<MessageArgument>;

// Any callback may be empty (its button keeps its template state); an
// empty button text key keeps the button's own label. The three-button
// template is used when onOther is given.
void ShowConfirmationDialog(std::string_view titleKey, std::string_view textKey,
                            const DialogArguments& titleArguments = {}, const DialogArguments& textArguments = {},
                            DialogAction onConfirm = {}, std::string_view confirmTextKey = {},
                            DialogAction onCancel = {}, std::string_view cancelTextKey = {}, DialogAction onOther = {},
                            std::string_view otherTextKey = {});

// onAccept gets the entered text and is required (ArgumentNullError
// otherwise); onCancel and the validator may be empty. While the validator
// rejects the text, the accept button is disabled and the text shows in the
// field's invalid colour.
void ShowTextInputDialog(std::string_view titleKey, std::string_view promptKey, std::string_view initialText,
                         std::function<void(const std::string&)> onAccept, DialogAction onCancel = {},
                         std::string_view acceptTextKey = {}, std::string_view cancelTextKey = {},
                         std::function<bool(const std::string&)> validator = {});

} // namespace Veltor::Common
