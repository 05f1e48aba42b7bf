/*
 * Captures one key chord at a time for a shortcut field. A press leads to FocusIfInside, either at
 * once or after the drag forwarder has let it through, and HandleKey then stores the chord and
 * asks to give up the focus. AcceptCheck is shared by two paths: YieldKeyboardFocus uses it to
 * allow or refuse the loss of focus, and DrawPassA uses it to pick the colour. Tick drives the
 * blinking that drawing reads.
 */
#include "Veltor.Mods.Common/UI/Controls/KeyBindingEntryControl.h"

#include "Veltor.Game/Application/KeyBindings/KeyChordDisplay.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Drawing/StateImages.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

template <class T>
T BindingFieldMetric(std::string_view key, T fallback) {
    T value{};
    return UiValueTable::TryGet(key, value) ? value : fallback;
}

const KeyBindingEntryControl::KeyCallback& BindingFieldIgnoreKey() {
    static const KeyBindingEntryControl::KeyCallback ignore = [](const KeyboardInput&) {};
    return ignore;
}

const KeyBindingEntryControl::ActionCallback& BindingFieldDoNothing() {
    static const KeyBindingEntryControl::ActionCallback nothing = [] {};
    return nothing;
}

const KeyBindingEntryControl::CheckCallback& BindingFieldRefuse() {
    static const KeyBindingEntryControl::CheckCallback refuse = [] { return false; };
    return refuse;
}

// Runs a copy, so the callback may replace or clear the member it was stored in while it runs. An
// empty check counts as a refusal.
bool BindingFieldCheck(const KeyBindingEntryControl::CheckCallback& check) {
    const KeyBindingEntryControl::CheckCallback copy = check;
    return copy ? copy() : false;
}

} // namespace

KeyBindingEntryControl::KeyBindingEntryControl() {
    BindDefaults();
    ReadMetrics();
}

// The metrics are read first and then overwritten by the source's look. Callbacks return to the
// defaults, so the owner of a clone has to bind its own; until then AcceptCheck refuses.
KeyBindingEntryControl::KeyBindingEntryControl(const KeyBindingEntryControl& source) : DisablableWidgetNode(source) {
    BindDefaults();
    ReadMetrics();
    FontName = source.FontName;
    AcceptedColour = source.AcceptedColour;
    DisabledColour = source.DisabledColour;
    RejectedColour = source.RejectedColour;
    TextRaise = source.TextRaise;
}

KeyBindingEntryControl::~KeyBindingEntryControl() = default;

void KeyBindingEntryControl::BindDefaults() {
    EscapePressed = BindingFieldIgnoreKey();
    FocusLost = BindingFieldDoNothing();
    AcceptCheck = BindingFieldRefuse();
}

// Read at construction only; later changes to the value table do not reach an existing field.
void KeyBindingEntryControl::ReadMetrics() {
    FontName = BindingFieldMetric<std::string>(FontMetric, "Regular");
    AcceptedColour = BindingFieldMetric(AcceptedColourMetric, ArgbColor::White);
    DisabledColour = BindingFieldMetric(DisabledColourMetric, ArgbColor(0xFF808080u));
    RejectedColour = BindingFieldMetric(RejectedColourMetric, ArgbColor(0xFFFF0000u));
}

std::string KeyBindingEntryControl::DisplayText() const {
    return Binding.IsValid() ? KeyChordDisplayText(Binding) : std::string();
}

bool KeyBindingEntryControl::FocusIfInside(const PointerInput& input) {
    // The bounds are tested first, so that a press outside never requests the focus.
    if (!RenderBounds().Contains(input.Position) || !TakeKeyboardFocus()) return false;
    blinkCounter_ = BlinkTicks;
    return true;
}

bool KeyBindingEntryControl::HandleMouse(const PointerInput& input) {
    if (IsDisabledNow()) return false;
    if (pressPending_ && HasMouseFocus()) {
        // While the forwarder has not released the press, events are consumed here and the focus
        // does not change.
        if (!forwarder_.FollowDeferredPress(input)) return true;
        // Cleared before the focus changes, so the press is finished once only. The release
        // position decides: let go outside the field, it focuses nothing.
        pressPending_ = false;
        const bool result = FocusIfInside(input);
        YieldMouseFocus(input);
        return result;
    }
    if (input.Kind != PointerEventKind::Down) return false;
    if (RenderBounds().Contains(input.Position))
        if (const std::optional<bool> deferred = forwarder_.DeferPress(*this, input)) {
            pressPending_ = *deferred;
            return *deferred;
        }
    return FocusIfInside(input);
}

bool KeyBindingEntryControl::HandleKey(const KeyboardInput& input) {
    if (IsDisabledNow() || input.Kind == KeyInputKind::Up || !HasKeyboardFocus()) return false;
    // Pressing Ctrl alone passes through here; the letter pressed next arrives with Ctrl in its
    // modifiers and forms the chord.
    if (std::find(IgnoredKeys.begin(), IgnoredKeys.end(), input.KeyCode) != IgnoredKeys.end()) return false;
    if (input.KeyCode == Keycode::Escape) {
        const KeyCallback escape = EscapePressed;
        if (escape) escape(input);
    } else {
        // Stored before the focus is yielded, so that FocusLost and AcceptCheck already see the
        // new chord. If the check refuses, the focus stays and the next key replaces the chord.
        Binding = KeyChord(input.KeyCode, input.Modifiers);
    }
    YieldKeyboardFocus();
    return true;
}

// FocusLost runs before the check, so it also runs when the field then keeps the focus. It must
// not assume that editing has ended.
bool KeyBindingEntryControl::YieldKeyboardFocus() {
    const ActionCallback lost = FocusLost;
    if (lost) lost();
    if (!BindingFieldCheck(AcceptCheck)) return false;
    return DisablableWidgetNode::YieldKeyboardFocus();
}

bool KeyBindingEntryControl::EndEditing() {
    const ActionCallback lost = FocusLost;
    if (lost) lost();
    // Calls the base directly, because the field's own override would consult AcceptCheck and
    // could refuse.
    return DisablableWidgetNode::YieldKeyboardFocus();
}

bool KeyBindingEntryControl::YieldMouseFocus(const PointerInput& input) {
    // Drops a waiting press together with the mouse focus, so that a later event cannot complete
    // it.
    pressPending_ = false;
    forwarder_.CancelUnlessForwarding();
    return DisablableWidgetNode::YieldMouseFocus(input);
}

void KeyBindingEntryControl::Tick() {
    if (!HasKeyboardFocus()) return;
    // Counting down from 15, the fifteenth tick reaches 0, flips the text and starts the next
    // phase. Without focus the counter stands still.
    if (--blinkCounter_ <= 0) {
        blinkCounter_ = BlinkTicks;
        textVisible_ = !textVisible_;
    }
}

void KeyBindingEntryControl::DrawPassA() {
    const std::string text = DisplayText();
    const LabelFace& font = LabelFonts::Get(FontName);
    const UiRect rect = RenderBounds();
    const Int2Pair size = font.Measure(text);
    const bool disabled = IsDisabledNow();
    // Asked on every draw, even for a disabled field, so the callback should be cheap and free of
    // side effects.
    const bool accepted = BindingFieldCheck(AcceptCheck);
    const bool focused = HasKeyboardFocus();
    const bool hovered = WidgetRoot::Instance().Hovered() == this;
    DrawPanel(StateImageName(PanelBaseName, disabled, false, hovered, focused), rect);
    // Leaves after the panel is drawn, so only the text blinks. An unfocused field ignores the
    // blink phase.
    if (focused && !textVisible_) return;

    const float x = static_cast<float>(rect.X + TextInsetLeft);
    // A text 15 high in a field 25 high at Y 100, raised by 1, starts at 104.
    const float y = static_cast<float>(rect.Y + (rect.Height - size.Y) / 2 - TextRaise);
    const int32_t available = rect.Width - (TextInsetLeft + TextInsetRight);
    // A field 100 wide with the default insets has 90 for text. The same flag guards the begin and
    // the end of the clip, which keeps them paired.
    const bool clipped = available < size.X;
    UiDrawTarget& target = UiDrawTarget::Current();
    if (clipped) target.BeginClip({rect.X + TextInsetLeft, rect.Y, available, rect.Height});
    const ArgbColor colour = disabled ? DisabledColour : accepted ? AcceptedColour : RejectedColour;
    font.DrawPlain(text, colour, x, y);
    if (clipped) target.EndClip();
}

const TypeInfo& KeyBindingEntryControl::StaticType() {
    using T = KeyBindingEntryControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("KeyBindingEntryControl")
                                      .Base<DisablableWidgetNode>()
                                      .Field("FontName", &T::FontName)
                                      .Field("TextRaise", &T::TextRaise)
                                      .Field("TextInsetLeft", &T::TextInsetLeft)
                                      .Field("TextInsetRight", &T::TextInsetRight)
                                      .Field("AcceptedColour", &T::AcceptedColour)
                                      .Field("DisabledColour", &T::DisabledColour)
                                      .Field("RejectedColour", &T::RejectedColour)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
