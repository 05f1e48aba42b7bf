#pragma once

// The responsive layout of the two standard dialogs: the message dialog
// (title, one label per message line, two or three buttons) and the
// text-input dialog (title, prompt, field, accept and cancel) take the
// rectangles of a dialog layout computed for the screen and the fonts of
// the responsive style. It is the default of the dialog layout hook that
// ApplyDialogLayout (LayoutHelpers.h) runs once a dialog is filled in, and
// DialogLayoutWatcher keeps an open dialog laid out while the screen or its
// lines change.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Veltor {
class DisplayMetrics;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ClickableControl;

// The message lines' font when the regular one is missing.
inline constexpr std::string_view DialogMessageFallbackFont = "Small";

// The text-input dialog by its template identifier, any other dialog as a
// message dialog, for the present screen. Nothing while the responsive
// layout is off.
void LayoutDialogForScreen(WidgetNode& dialog);

// The message lines (the cloned ones when there are several: the first is
// their template) share the body, the buttons the button row. A missing
// title is a NullReferenceError; lines and buttons are optional.
void ApplyMessageDialogLayout(WidgetNode& dialog, const DisplayMetrics& geometry);
// NullReferenceError for a missing title, prompt, field or button.
void ApplyTextInputDialogLayout(WidgetNode& dialog, const DisplayMetrics& geometry);
// The dialog's buttons (first, middle for the three-button dialog, last)
// that are shown; all present ones when none is.
std::vector<ClickableControl*> FindDialogButtons(WidgetNode& dialog);

class DialogLayoutWatcher final : public WidgetLogic {
public:
    // Lays the dialog out at once.
    explicit DialogLayoutWatcher(WidgetNode& dialog);

    static std::unique_ptr<DialogLayoutWatcher> Create(WidgetNode& dialog) {
        return std::make_unique<DialogLayoutWatcher>(dialog);
    }

    // Lays the dialog out and remembers the screen and its child count;
    // nothing while the responsive layout is off.
    void Apply();
    // Apply when the window size, the inset area or the dialog's number of
    // children changed.
    void Tick() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    WidgetNode* dialog_;
    IntRect lastInsetBounds_;
    Int2Pair lastWindowSize_;
    int32_t lastChildCount_ = -1;
};

} // namespace Veltor::Common
