/*
 * Turns plain values into the callbacks that controls call when they draw. The truncation helpers
 * cut a text once and store the results in closures, the overlay binding picks a sprite from the
 * panel's state at the time of the call, and the chat row setup changes bounds as well as
 * callbacks. Widths, fonts and fallback colours are read while binding, so a control needs its
 * final size and font before it is passed in.
 */
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"

#include "Veltor.Game/Services/DisablableWidgetNode.h"
#include "Veltor.Game/Services/NotificationMessage.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Drawing/TextWrapping.h"

#include <fmt/format.h>

#include <ctime>

namespace Veltor::Common {

namespace {

// The text as a text callback, and the full text when it was cut.
struct TruncatedText {
    // Set for a cut and an uncut text alike, whereas Full stays an empty function when nothing was
    // cut.
    TextLabelControl::TextCallback Shown;
    TextLabelControl::TextCallback Full;
};

// The comparison has to come before either string is moved into its closure. Both closures own
// their strings, so the caller's text need not outlive the call.
TruncatedText TruncateForBinding(std::string text, int32_t width, std::string_view fontName) {
    std::string shown = TruncateTextToWidth(text, width, LabelFonts::Get(fontName));
    TruncatedText result;
    if (shown != text) result.Full = [text = std::move(text)]() -> std::optional<std::string> { return text; };
    result.Shown = [shown = std::move(shown)]() -> std::optional<std::string> { return shown; };
    return result;
}

// Hours and minutes are padded to two digits, so five past nine gives 09 and 05 around the
// separator. localtime_r fills the local struct instead of the static buffer that localtime shares
// between callers.
std::string ChatTimeText(NotificationMessage::Clock::time_point time) {
    const std::time_t seconds = NotificationMessage::Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{:02}{}{:02}", local.tm_hour, ClockSeparator, local.tm_min);
}

TextLabelControl::TextCallback FixedChatText(std::string text) {
    return [text = std::move(text)]() -> std::optional<std::string> { return text; };
}

} // namespace

void BindTruncatedLabelText(HintLabelControl& label, std::string text) {
    TruncatedText bound = TruncateForBinding(std::move(text), label.Bounds.Width, label.FontName);
    label.TextSource = std::move(bound.Shown);
    // Assigned even when Full is empty, so that binding a shorter text later also removes the
    // tooltip of the earlier one.
    label.HintTextSource = std::move(bound.Full);
}

void BindTruncatedButtonText(ClickableControl& button, std::string text) {
    // A button 100 wide with insets of 5 and 5 leaves 90 for the text. The width is taken now, and
    // a later resize does not cut the text again.
    const int32_t width = button.Bounds.Width - button.TextInsetLeft - button.TextInsetRight;
    TruncatedText bound = TruncateForBinding(std::move(text), width, button.FontName);
    button.LabelTextSource = std::move(bound.Shown);
    button.HintTextSource = std::move(bound.Full);
}

WidgetStateKey ViewportOverlayState(const WidgetNode* panel) {
    if (panel == nullptr) return {};
    const auto* disablable = TypeCast<DisablableWidgetNode>(panel);
    const WidgetNode* hovered = WidgetRoot::Instance().Hovered();
    // Compares the hovered widget and its immediate parent only, so a widget nested two levels
    // below the panel does not light the overlay.
    const bool hover = hovered != nullptr && (hovered == panel || hovered->Parent().get() == panel);
    return WidgetStateKey::Create(disablable != nullptr && disablable->IsDisabledNow(), false, hover, false, false);
}

void BindViewportOverlay(WidgetNode& panel) {
    PictureControl* picture = panel.GetById<PictureControl>(ViewportOverlayPictureId);
    if (picture == nullptr)
        throw NullReferenceError(
            fmt::format("The panel {} has no overlay picture '{}'.", panel.Label(), ViewportOverlayPictureId));
    // Made once from the picture's present collection and image name, so changing those names
    // afterwards has no effect on the binding. The shared pointer lets copies of the callback use
    // one cache.
    auto images =
        std::make_shared<StateSpriteCache>(CreateStateSpriteCache(picture->ImageCollection, picture->ImageName));
    picture->SpriteSource = [images, weakPanel = panel.weak_from_this()]() -> std::shared_ptr<const SpriteFrame> {
        // Once the panel is gone the lock gives null, and ViewportOverlayState answers with the
        // neutral state instead of touching a dead widget.
        const std::shared_ptr<WidgetNode> held = weakPanel.lock();
        return images->Get(ViewportOverlayState(held.get()));
    };
}

// Works from left to right: time, name, message, with the message giving up the width the others
// take. Offsets and extra heights are added to the present bounds, so the row must still have its
// original layout; a second call on the same row would shift it again.
void SetupChatMessageRow(WidgetNode& row, const NotificationMessage& message, int32_t width, bool showTime) {
    TextLabelControl* timeLabel = row.GetById<TextLabelControl>(ChatRowIds::Time);
    TextLabelControl* nameLabel = row.GetById<TextLabelControl>(ChatRowIds::Name);
    TextLabelControl* messageLabel = row.GetById<TextLabelControl>(ChatRowIds::Message);
    if (messageLabel == nullptr)
        throw NullReferenceError(
            fmt::format("The chat row {} has no message label '{}'.", row.Label(), ChatRowIds::Message));

    const LabelFace& font = LabelFonts::Get(messageLabel->FontName);
    // The width left for the message, counted from its own X. With width 300, row X 10 and message
    // X 5 it is 285.
    int32_t available = width - row.Bounds.X - messageLabel->Bounds.X;
    const bool showName = !message.Sender().empty() && nameLabel != nullptr;

    int32_t offset = 0;
    if (showTime && timeLabel != nullptr) {
        timeLabel->TextSource = FixedChatText(ChatTimeText(message.Time()));
        // The column ends at the time label's right edge. Continuing the example, a label at X 2
        // and 40 wide gives 42, which moves the message to X 47 and leaves 243.
        offset = timeLabel->Bounds.Width + timeLabel->Bounds.X;
        messageLabel->Bounds.X += offset;
        available -= offset;
        if (showName) nameLabel->Bounds.X += offset;
    }

    if (showName) {
        std::string nameText = message.Sender() + ClockSeparator;
        // Measured before the text is moved into the callback on the next line.
        const int32_t w = LabelFonts::Get(nameLabel->FontName).Measure(nameText).X;
        nameLabel->TextSource = FixedChatText(std::move(nameText));
        nameLabel->TextColourSource = [colour = message.SenderColour().value_or(nameLabel->TextColour)] {
            return colour;
        };
        nameLabel->Bounds.Width = w;
        // The name label's own offset, without the time column it moved by:
        // the message moves and narrows by the same amount, so that it ends
        // at the row's right edge.
        const int32_t step = w + nameLabel->Bounds.X - offset;
        // In the example a name 60 wide at an original X of 0 gives a step of 60: the message goes
        // to X 107 with 183 left, and 10 + 107 + 183 is again 300.
        messageLabel->Bounds.X += step;
        available -= step;
    }

    // The colour is fixed here by value, so a later change of the label's TextColour does not
    // reach this row.
    messageLabel->TextColourSource = [colour = message.TextColour().value_or(messageLabel->TextColour)] {
        return colour;
    };
    messageLabel->Bounds.Width = available;
    std::string wrapped = WrapTextToWidth(message.Text(), available, font);
    // A wrapped text 52 high in a label of 20 gives 32, which the label and the row both gain. A
    // text that fits gives zero or less and shrinks neither.
    const int32_t extra = font.Measure(wrapped).Y - messageLabel->Bounds.Height;
    messageLabel->TextSource = FixedChatText(std::move(wrapped));
    if (extra >= 1) {
        messageLabel->Bounds.Height += extra;
        row.Bounds.Height += extra;
    }
    row.Bounds.Width = width - row.Bounds.X;
}

} // namespace Veltor::Common
