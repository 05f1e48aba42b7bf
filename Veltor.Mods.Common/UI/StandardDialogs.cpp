/*
 * Opens a dialog window from a template, fills in its texts and buttons by id, and runs the
 * caller's actions when a button is pressed. The confirmation wraps its message to the row width,
 * adds one cloned label per row and shifts the window and buttons by the height added. The text
 * input shares one state object among its callbacks, so typing, the keys and the buttons agree on
 * whether the text is valid. Actions that close the dialog first copy what they still need,
 * because the closures live in the widgets being closed.
 */
#include "Veltor.Mods.Common/UI/StandardDialogs.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/LayoutHelpers.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <utility>

namespace Veltor::Common {

namespace {

// Splits at each newline and keeps empty lines: "a\n\nb" gives "a", "" and "b", and an empty
// message gives one empty line. The result therefore has at least one entry, which WrappedToRow
// relies on.
std::vector<std::string> DialogMessageLines(const std::string& message) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = message.find('\n', start);
        lines.push_back(message.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// A line wider than the text row (an error's text, say) goes on as many
// rows as it needs rather than past the dialog's edge: it breaks at the last
// space, or after the last '/' (a file's path), that lets a row fit.
std::string WrappedToRow(std::string message, const TextLabelControl& row) {
    // Without fonts or a positive row width there is nothing to measure against, so the message
    // keeps its own line breaks only.
    if (!LabelFonts::HasFonts() || row.Bounds.Width <= 0) return message;
    const TextFace* font = nullptr;
    try {
        font = &LabelFonts::Get(row.FontName);
    } catch (const KeyNotFoundError&) {
        // An unknown font name costs the wrapping, not the dialog.
        return message;
    }
    const int32_t width = row.Bounds.Width;
    std::string wrapped;
    for (const std::string& whole : DialogMessageLines(message)) {
        // A view into whole, which outlives it; taking rows off the front only moves the view's
        // start.
        std::string_view line = whole;
        while (font->Measure(line).X > width) {
            // The position just after the last break that fits, or 0 for none. A space is not
            // measured, as it is dropped at the row's end, while a '/' stays and counts. If five
            // equal-width characters fit, "ab cd ef" gives the rows "ab cd" and "ef", and
            // "ab/cd/ef" gives "ab/" and "cd/ef".
            std::size_t cut = 0;
            for (std::size_t at = line.find_first_of(" /"); at != std::string_view::npos;
                 at = line.find_first_of(" /", at + 1)) {
                const std::size_t end = line[at] == '/' ? at + 1 : at;
                if (font->Measure(line.substr(0, end)).X > width) break;
                cut = at + 1;
            }
            // Not even the first piece fits, so the rest of the line stays on one row, too wide.
            // Leaving here also keeps the loop finite: every other pass removes at least one
            // character.
            if (cut == 0) break;
            std::string_view head = line.substr(0, cut);
            if (head.back() == ' ') head.remove_suffix(1);
            wrapped.append(head).append("\n");
            line.remove_prefix(cut);
        }
        wrapped.append(line).append("\n");
    }
    // Each line was added with a newline after it, and there is at least one line, so exactly the
    // surplus last newline goes.
    wrapped.pop_back();
    return wrapped;
}

// The callback owns its text, so it can outlive the string it was made from.
TextLabelControl::TextCallback DialogFixedText(std::string text) {
    return [text = std::move(text)]() -> std::optional<std::string> { return text; };
}

void DialogButtonLabel(ClickableControl& button, std::string_view key) {
    if (!key.empty()) button.LabelTextSource = DialogFixedText(LocalizeText(key));
}

// A button that shows below the message rows and runs its action.
void SetUpDialogButton(ClickableControl* button, int32_t shift, std::string_view textKey, DialogAction action) {
    // GetById's null for an absent button ends here, so the dialog can go without that button.
    if (button == nullptr) return;
    button->Visible = true;
    button->Bounds.Y += shift;
    button->Activated = std::move(action);
    DialogButtonLabel(*button, textKey);
}

// The widget must already be owned by a shared_ptr, or shared_from_this throws std::bad_weak_ptr.
// The cast is unchecked, so T has to be the widget's real type or a base of it.
template <class T>
std::weak_ptr<T> DialogWidgetReference(T& widget) {
    return std::static_pointer_cast<T>(widget.shared_from_this());
}

} // namespace

void ShowConfirmationDialog(std::string_view titleKey, std::string_view textKey, const DialogArguments& titleArguments,
                            const DialogArguments& textArguments, DialogAction onConfirm,
                            std::string_view confirmTextKey, DialogAction onCancel, std::string_view cancelTextKey,
                            DialogAction onOther, std::string_view otherTextKey) {
    WidgetRoot& root = WidgetRoot::Instance();
    const std::shared_ptr<WidgetNode> window = root.OpenWindowWithoutArgs(
        onOther ? StandardDialogIds::ThreeButtonTemplate : StandardDialogIds::TwoButtonTemplate);
    auto* confirm = window->GetById<ClickableControl>(StandardDialogIds::Confirm);
    auto* cancel = window->GetById<ClickableControl>(StandardDialogIds::Cancel);
    auto* other = window->GetById<ClickableControl>(StandardDialogIds::Other);

    window->GetByIdOrFail<TextLabelControl>(StandardDialogIds::Title).TextSource =
        DialogFixedText(LocalizeText(titleKey, titleArguments));

    const TextLabelControl& row = window->GetByIdOrFail<TextLabelControl>(StandardDialogIds::TextRow);
    const int32_t rowHeight = row.Bounds.Height;
    int32_t sum = 0;
    for (std::string& line : DialogMessageLines(WrappedToRow(LocalizeText(textKey, textArguments), row))) {
        const std::shared_ptr<WidgetNode> clone = row.Clone();
        auto* label = TypeCast<TextLabelControl>(clone.get());
        if (label == nullptr)
            throw InvalidCastError(fmt::format("The dialog's text row '{}' cloned as {}, not as a text label.",
                                               StandardDialogIds::TextRow, clone->Label()));
        label->TextSource = DialogFixedText(std::move(line));
        // The clone starts at the template's Y, and sum holds the height of the rows before it.
        // With a row height of 16, three lines are moved by 0, 16 and 32, and sum ends at 48.
        label->Bounds.Y += sum;
        sum += rowHeight;
        window->AddChild(clone);
    }
    window->Bounds.Height += sum;
    // Half the growth goes upwards, so the window keeps its middle: for a sum of 48 the top rises
    // by 24 and the bottom sinks by 24. An odd sum is rounded down.
    window->Bounds.Y -= sum / 2;

    if (onConfirm)
        SetUpDialogButton(confirm, sum, confirmTextKey, [onConfirm] {
            // Closing destroys the button and this closure with it.
            const DialogAction action = onConfirm;
            WidgetRoot::Instance().CloseWindow();
            action();
        });
    if (onCancel)
        SetUpDialogButton(cancel, sum, cancelTextKey, [onCancel] {
            // Closing destroys the button and this closure with it.
            const DialogAction action = onCancel;
            WidgetRoot::Instance().CloseWindow();
            action();
        });
    // The third button closes nothing: its action decides.
    if (onOther) SetUpDialogButton(other, sum, otherTextKey, onOther);
    // Comes after the rows, buttons and window bounds above have been set.
    ApplyDialogLayout(*window);
}

void ShowTextInputDialog(std::string_view titleKey, std::string_view promptKey, std::string_view initialText,
                         std::function<void(const std::string&)> onAccept, DialogAction onCancel,
                         std::string_view acceptTextKey, std::string_view cancelTextKey,
                         std::function<bool(const std::string&)> validator) {
    // Tested before the window is opened, so a refused call leaves no dialog behind.
    if (!onAccept) throw ArgumentNullError("A text-input dialog needs an accept action.");
    // What the callbacks share; the widgets only by weak references, since
    // they hold the callbacks.
    struct DialogState {
        std::function<void(const std::string&)> OnAccept;
        DialogAction OnCancel;
        std::function<bool(const std::string&)> Validator;
        std::weak_ptr<ClickableControl> AcceptButton, CancelButton;
        std::weak_ptr<TextInputControl> Input;
        bool Valid = false;

        // Passes the field's current text to the validator, keeps the answer in Valid and enables
        // or disables the accept button to match. Without a validator it changes nothing, and
        // Valid keeps the true it was given at the start. A field that is gone counts as empty
        // text.
        bool Validate() {
            if (!Validator) return true;
            const std::shared_ptr<TextInputControl> input = Input.lock();
            Valid = Validator(input != nullptr ? input->Text() : std::string());
            if (const std::shared_ptr<ClickableControl> accept = AcceptButton.lock()) accept->Disabled = !Valid;
            return Valid;
        }
    };
    auto state = std::make_shared<DialogState>();
    state->OnAccept = std::move(onAccept);
    state->OnCancel = std::move(onCancel);
    state->Validator = std::move(validator);
    // Without a validator every text is valid, and shows so.
    state->Valid = !state->Validator;

    const std::shared_ptr<WidgetNode> window =
        WidgetRoot::Instance().OpenWindowWithoutArgs(StandardDialogIds::TextInputTemplate);
    window->GetByIdOrFail<TextLabelControl>(StandardDialogIds::Title).TextSource =
        DialogFixedText(LocalizeText(titleKey));
    window->GetByIdOrFail<TextLabelControl>(StandardDialogIds::TextRow).TextSource =
        DialogFixedText(LocalizeText(promptKey));
    TextInputControl& input = window->GetByIdOrFail<TextInputControl>(StandardDialogIds::Input);
    ClickableControl& accept = window->GetByIdOrFail<ClickableControl>(StandardDialogIds::Accept);
    ClickableControl& cancel = window->GetByIdOrFail<ClickableControl>(StandardDialogIds::Cancel);
    state->Input = DialogWidgetReference(input);
    state->AcceptButton = DialogWidgetReference(accept);
    state->CancelButton = DialogWidgetReference(cancel);

    // A key runs the button's action unless the button is disabled.
    const auto pressButton = [](const std::weak_ptr<ClickableControl>& reference) {
        const std::shared_ptr<ClickableControl> button = reference.lock();
        if (button == nullptr || button->IsDisabledNow() || !button->Activated) return false;
        const DialogAction action = button->Activated;
        action();
        return true;
    };
    // Set before OnTextEdited is attached; the Validate call at the end judges this first text.
    input.SetText(initialText);
    input.IsTextValid = [weak = std::weak_ptr<DialogState>(state)] {
        const std::shared_ptr<DialogState> shared = weak.lock();
        return shared != nullptr && shared->Valid;
    };
    input.OnEnterKey = [state, pressButton](const KeyboardInput&) { return pressButton(state->AcceptButton); };
    input.OnEscapeKey = [state, pressButton](const KeyboardInput&) { return pressButton(state->CancelButton); };
    input.TakeKeyboardFocus();
    // Puts the cursor behind the initial text, so it has to follow SetText.
    input.CursorPosition = input.TextLength();
    input.OnTextEdited = [state] { state->Validate(); };

    DialogButtonLabel(accept, acceptTextKey);
    accept.Activated = [state] {
        const std::shared_ptr<DialogState> kept = state;
        // Validates again at the moment of accepting, so the decision rests on the text as it is
        // now and not on the last edit's result.
        if (!kept->Validate()) return;
        const std::shared_ptr<TextInputControl> field = kept->Input.lock();
        // The text is read before the window closes, since the field may not exist afterwards.
        const std::string text = field != nullptr ? field->Text() : std::string();
        WidgetRoot::Instance().CloseWindow();
        kept->OnAccept(text);
    };
    DialogButtonLabel(cancel, cancelTextKey);
    cancel.Activated = [state] {
        // Keeps the state alive through CloseWindow, which may destroy this closure and its
        // reference.
        const std::shared_ptr<DialogState> kept = state;
        WidgetRoot::Instance().CloseWindow();
        if (kept->OnCancel) kept->OnCancel();
    };

    // Settles the accept button for the initial text: one the validator rejects opens the dialog
    // with the button disabled.
    state->Validate();
    ApplyDialogLayout(*window);
}

} // namespace Veltor::Common
