/*
 * Lays out a standard dialog for the current screen and repeats that when the screen or the dialog
 * changes. The watcher applies the layout once when constructed, then each tick compares window
 * size, inset area and child count with those of the last layout. The dialog's Id selects the text
 * input form or the message form; each asks LayoutMath for a DialogLayout and copies its
 * rectangles onto the dialog and its children. All of it rests while the compact layout switch is
 * off.
 */
#include "Veltor.Mods.Common/UI/Layout/DialogLayoutWatcher.h"

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/DialogLayout.h"
#include "Veltor.Mods.Common/UI/Layout/CurrentScreen.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutCallbacks.h"
#include "Veltor.Mods.Common/UI/Layout/PickAvailableFont.h"
#include "Veltor.Mods.Common/UI/LayoutMath.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

namespace Veltor::Common {

namespace {

// Turns a missing child into an error naming the dialog, type and id, so callers can use the
// reference without a check of their own.
template <class T>
T& RequiredDialogChild(WidgetNode& dialog, std::string_view id) {
    T* found = dialog.GetById<T>(id);
    if (found == nullptr)
        throw NullReferenceError(
            fmt::format("The dialog {} has no {} '{}' to lay out.", dialog.Label(), T::StaticType().Name(), id));
    return *found;
}

void PlaceDialogTitle(WidgetNode& dialog, const DialogLayout& layout) {
    auto& title = RequiredDialogChild<TextLabelControl>(dialog, StandardDialogIds::Title);
    title.Bounds = layout.TitleRect();
    title.FontName = PickAvailableFont(UiMetrics::HeadingFontName, UiMetrics::EmphasisMarker);
}

void PlaceDialogButton(ClickableControl& button, const IntRect& rect) {
    button.Bounds = rect;
    button.FontName = PickAvailableFont(UiMetrics::EmphasisedFontName, UiMetrics::EmphasisMarker);
}

void PlaceDialogText(TextLabelControl& label, const IntRect& rect) {
    label.Bounds = rect;
    label.FontName = PickAvailableFont(UiMetrics::RegularFontName, DialogMessageFallbackFont);
    label.WordWrap = true;
}

} // namespace

void LayoutDialogForScreen(WidgetNode& dialog) {
    if (!CompactLayoutSwitch::InUse()) return;
    const CurrentScreen screen = CurrentScreen::Read();
    // A dialog without an Id, or with any other one, is treated as a message dialog.
    if (dialog.Id && *dialog.Id == StandardDialogIds::TextInputTemplate)
        ApplyTextInputDialogLayout(dialog, screen.Geometry);
    else
        ApplyMessageDialogLayout(dialog, screen.Geometry);
}

// The order of the result matters: a button's index picks its rectangle. If Confirm is hidden and
// Cancel is shown, the list holds Cancel alone, which then takes rectangle 0 of a one-button
// layout.
std::vector<ClickableControl*> FindDialogButtons(WidgetNode& dialog) {
    const bool three = dialog.Id && *dialog.Id == StandardDialogIds::ThreeButtonTemplate;
    std::vector<ClickableControl*> all;
    for (std::string_view id : {StandardDialogIds::Confirm, StandardDialogIds::Other, StandardDialogIds::Cancel}) {
        // Other counts only in the three-button template; elsewhere it is passed over even if the
        // dialog has a child of that id.
        if (id == StandardDialogIds::Other && !three) continue;
        if (auto* button = dialog.GetById<ClickableControl>(id); LayoutCallbacks::IsPresent()(button))
            all.push_back(button);
    }
    std::vector<ClickableControl*> visible;
    std::copy_if(all.begin(), all.end(), std::back_inserter(visible),
                 [](ClickableControl* button) { return LayoutCallbacks::IsShownNow()(button); });
    // If no button is shown at the moment, all of them are returned, so they still receive bounds.
    return visible.empty() ? all : visible;
}

// Only direct children with the text row id count as lines. Three such rows make a two-line
// layout, since the first is dropped, while a single row is the message itself and is kept.
void ApplyMessageDialogLayout(WidgetNode& dialog, const DisplayMetrics& geometry) {
    std::vector<TextLabelControl*> lines;
    for (const std::shared_ptr<WidgetNode>& child : dialog.Children())
        if (auto* label = TypeCast<TextLabelControl>(child.get());
            label != nullptr && label->Id && *label->Id == StandardDialogIds::TextRow)
            lines.push_back(label);
    // With several lines the first is the template the others were cloned
    // from; it keeps its bounds.
    if (lines.size() >= 2) lines.erase(lines.begin());
    const std::vector<ClickableControl*> buttons = FindDialogButtons(dialog);
    // The layout is asked for at least one line and one button even if none was found; the loops
    // below run over the real lists and then place nothing.
    const DialogLayout layout =
        LayoutMath::CreateDialogLayout(geometry, std::max<int32_t>(1, static_cast<int32_t>(lines.size())),
                                       std::max<int32_t>(1, static_cast<int32_t>(buttons.size())), false);
    dialog.Bounds = layout.PanelRect();
    PlaceDialogTitle(dialog, layout);
    for (std::size_t i = 0; i < lines.size(); ++i) PlaceDialogText(*lines[i], layout.LineRect(static_cast<int32_t>(i)));
    for (std::size_t i = 0; i < buttons.size(); ++i)
        PlaceDialogButton(*buttons[i], layout.ButtonRect(static_cast<int32_t>(i)));
}

void ApplyTextInputDialogLayout(WidgetNode& dialog, const DisplayMetrics& geometry) {
    // Both buttons are looked up before anything is moved, so a dialog missing either one throws
    // with its bounds unchanged.
    auto& accept = RequiredDialogChild<ClickableControl>(dialog, StandardDialogIds::Accept);
    auto& cancel = RequiredDialogChild<ClickableControl>(dialog, StandardDialogIds::Cancel);
    const DialogLayout layout = LayoutMath::CreateDialogLayout(geometry, 1, 2, true);
    dialog.Bounds = layout.PanelRect();
    PlaceDialogTitle(dialog, layout);
    PlaceDialogText(RequiredDialogChild<TextLabelControl>(dialog, StandardDialogIds::TextRow), layout.BodyRect());
    auto& input = RequiredDialogChild<TextInputControl>(dialog, StandardDialogIds::Input);
    input.Bounds = layout.InputRect();
    // The input's own current font is passed as the second argument, where the other texts pass a
    // fixed name.
    input.FontName = PickAvailableFont(UiMetrics::RegularFontName, input.FontName);
    PlaceDialogButton(accept, layout.ButtonRect(0));
    PlaceDialogButton(cancel, layout.ButtonRect(1));
}

// The watcher keeps a plain pointer and does not own the dialog, which must therefore outlive it.
DialogLayoutWatcher::DialogLayoutWatcher(WidgetNode& dialog) : dialog_(&dialog) { Apply(); }

void DialogLayoutWatcher::Apply() {
    if (!CompactLayoutSwitch::InUse()) return;
    LayoutDialogForScreen(*dialog_);
    const CurrentScreen screen = CurrentScreen::Read();
    // These values are stored only after the layout has succeeded. If it throws during a tick, the
    // old ones remain, and the next tick sees the difference and tries again.
    lastWindowSize_ = screen.WindowSize;
    lastInsetBounds_ = screen.InsetBounds();
    lastChildCount_ = static_cast<int32_t>(dialog_->Children().size());
}

void DialogLayoutWatcher::Tick() {
    if (!CompactLayoutSwitch::InUse()) return;
    const CurrentScreen screen = CurrentScreen::Read();
    // The child count is compared because text rows are cloned into the dialog: a message that
    // gains a row needs a new layout even on an unchanged screen.
    if (screen.WindowSize != lastWindowSize_ || screen.InsetBounds() != lastInsetBounds_ ||
        static_cast<int32_t>(dialog_->Children().size()) != lastChildCount_)
        Apply();
}

// The description is built once, on the first call, and later calls return the same object.
const TypeInfo& DialogLayoutWatcher::StaticType() {
    // Content names logic by the class name without its "Logic" ending.
    static const TypeInfo& info = TypeInfo::Describe<DialogLayoutWatcher>("DialogLayoutWatcherLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget}, &DialogLayoutWatcher::Create);
    return info;
}

} // namespace Veltor::Common
