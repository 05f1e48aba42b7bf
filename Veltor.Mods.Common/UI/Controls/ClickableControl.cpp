/*
 * Turns pointer and key input into the press, click and double-tap callbacks of a button and draws
 * its panel and label from replaceable sources. Construction reads the interface metrics and binds
 * default callbacks; the sound context may arrive later through Initialize. HandleMouse drives the
 * press cycle through three shared pieces of state: mouse focus, HeldDown and the deferred press,
 * which YieldMouseFocus clears together. Drawing and ChildOrigin read the result through
 * IsPressed, so label and children move as one. Default sources reach the control through the
 * shared anchor, which the destructor fills with the last values.
 */
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollDragForwarder.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Common {

namespace {

using ButtonTextCache = LastResultCache<std::optional<std::string>, std::string>;

// The type of the fallback selects the type asked of the table, so a caller passing a literal of
// another type names T explicitly, as the string and int32_t metrics do.
template <class T>
T ButtonMetric(std::string_view key, T fallback) {
    T value{};
    return UiValueTable::TryGet(key, value) ? value : fallback;
}

// The one transform of every button's three text caches.
const ButtonTextCache::Function& ButtonKeyToText() {
    // A missing key and an empty key both give empty text without a localisation lookup.
    static const ButtonTextCache::Function transform = [](const std::optional<std::string>& key) {
        return key && !key->empty() ? LocalizeText(*key) : std::string();
    };
    return transform;
}

// Call throws on an empty callback, so PressStarted needs a real function that does nothing; a
// button without a press action would otherwise fail on its first press.
const ClickableControl::PointerCallback& IgnorePointer() {
    static const ClickableControl::PointerCallback ignore = [](const PointerInput&) {};
    return ignore;
}

// Does the same for Activated, which the default release and shortcut callbacks run through Call
// even when no click action was set.
const ClickableControl::ActionCallback& DoNothing() {
    static const ClickableControl::ActionCallback nothing = [] {};
    return nothing;
}

} // namespace

// What the default sources read: the control while it lives, then the
// values it had when it went; with the three text caches.
struct ClickableControl::Anchor {
    // Not owned. BindDefaults sets it and the destructor nulls it, and null is what sends the
    // default sources to the saved values below.
    const ClickableControl* Control = nullptr;
    // These and the colours and flag below are written only by the destructor; while Control is
    // set they hold nothing meaningful.
    std::optional<std::string> LabelKey, HintKey, HintDetailKey;
    ArgbColor Label, Inactive, Dark, Light;
    bool Emphasised = false;
    // Each text has its own cache because a cache of the last result alone would miss on every
    // call if label, hint and detail keys took turns in it.
    ButtonTextCache LabelText{ButtonKeyToText()};
    ButtonTextCache HintText{ButtonKeyToText()};
    ButtonTextCache DetailText{ButtonKeyToText()};
};

// The anchor has to exist before BindDefaults, which stores this control in it and hands it to the
// callbacks.
ClickableControl::ClickableControl() : anchor_(std::make_shared<Anchor>()) {
    ReadMetrics();
    BindDefaults();
}

// A copy starts as a new control does (the metrics and the sounds are read
// again; the shortcut, the click and the double tap are the defaults), then
// takes the rest from the source.
ClickableControl::ClickableControl(const ClickableControl& source)
    : DisablableWidgetNode(source), anchor_(std::make_shared<Anchor>()) {
    ReadMetrics();
    // Binding comes before the copying so that PressEnded, ShortcutPressed and Activated, which
    // are not copied below, end up belonging to this control and never call into the source.
    BindDefaults();
    SoundContext = source.SoundContext;
    LabelKey = source.LabelKey;
    TextAlignment = source.TextAlignment;
    TextInsetLeft = source.TextInsetLeft;
    TextInsetRight = source.TextInsetRight;
    FontName = source.FontName;
    LabelColour = source.LabelColour;
    InactiveLabelColour = source.InactiveLabelColour;
    OutlineText = source.OutlineText;
    ShadowText = source.ShadowText;
    HeldDown = source.HeldDown;
    PanelBaseName = source.PanelBaseName;
    PressShift = source.PressShift;
    // The copied sources still hold the source's anchor, not the one made above. Assigning
    // LabelKey on the copy therefore changes the field but not the text drawn; give the copy a new
    // LabelTextSource for that. The colour, emphasis and hint sources behave alike.
    LabelTextSource = source.LabelTextSource;
    LabelColourSource = source.LabelColourSource;
    InactiveLabelColourSource = source.InactiveLabelColourSource;
    OutlineDarkSource = source.OutlineDarkSource;
    OutlineLightSource = source.OutlineLightSource;
    OutlineDarkColour = source.OutlineDarkColour;
    OutlineLightColour = source.OutlineLightColour;
    OutlineWidth = source.OutlineWidth;
    PressStarted = source.PressStarted;
    Emphasised = source.Emphasised;
    EmphasisCheck = source.EmphasisCheck;
    TooltipLayoutId = source.TooltipLayoutId;
    HintKey = source.HintKey;
    HintDetailKey = source.HintDetailKey;
    HintTextSource = source.HintTextSource;
    HintDetailSource = source.HintDetailSource;
    TooltipHostWidgetId = source.TooltipHostWidgetId;
}

// In the copy constructor most of these values are overwritten by the source's, but the two press
// sounds and the extra metric name stay as read here.
void ClickableControl::ReadMetrics() {
    PressShift = ButtonMetric<int32_t>(ScrollAreaControl::PressShiftMetric, 0);
    FontName = ButtonMetric<std::string>(FontMetric, "Regular");
    LabelColour = ButtonMetric(TextLabelControl::TextColourMetric, ArgbColor::White);
    InactiveLabelColour = ButtonMetric(TextLabelControl::InactiveColourMetric, ArgbColor(0xFF808080u));
    OutlineText = ButtonMetric(OutlineMetric, false);
    ShadowText = ButtonMetric(ShadowMetric, false);
    OutlineDarkColour = ButtonMetric(OutlineDarkMetric, ArgbColor::Black);
    OutlineLightColour = ButtonMetric(OutlineLightMetric, ArgbColor::White);
    OutlineWidth = ButtonMetric<int32_t>(OutlineWidthMetric, 1);
    PressSoundName = ButtonMetric<std::string>(ScrollAreaControl::PressSoundMetric, "");
    RefusedPressSoundName = ButtonMetric<std::string>(ScrollAreaControl::RefusedPressSoundMetric, "");
    extraMetricName_ = ButtonMetric<std::string>(CursorMetric, "");
}

// The sources capture the shared anchor rather than this, because copies of them may outlive the
// control. Only PressEnded and ShortcutPressed capture this, so they must not be handed to another
// object that could outlive it.
void ClickableControl::BindDefaults() {
    anchor_->Control = this;
    const std::shared_ptr<Anchor> anchor = anchor_;
    PressStarted = IgnorePointer();
    Activated = DoNothing();
    // The default yields a string even without a key, so it never answers "no text"; only a
    // replaced source can make DrawPassA skip the label.
    LabelTextSource = [anchor]() -> std::optional<std::string> {
        return anchor->LabelText.Get(anchor->Control != nullptr ? anchor->Control->LabelKey : anchor->LabelKey);
    };
    LabelColourSource = [anchor] { return anchor->Control != nullptr ? anchor->Control->LabelColour : anchor->Label; };
    InactiveLabelColourSource = [anchor] {
        return anchor->Control != nullptr ? anchor->Control->InactiveLabelColour : anchor->Inactive;
    };
    OutlineDarkSource = [anchor] {
        return anchor->Control != nullptr ? anchor->Control->OutlineDarkColour : anchor->Dark;
    };
    OutlineLightSource = [anchor] {
        return anchor->Control != nullptr ? anchor->Control->OutlineLightColour : anchor->Light;
    };
    // Bound to this control: a copy gets its own.
    PressEnded = [this](const PointerInput&) { Call(Activated, "click action"); };
    // The shortcut goes straight to Activated and bypasses PressStarted and PressEnded, so code
    // that replaces PressEnded must also set ShortcutPressed if the key is to do the same.
    // Activated is read at the time of the call, so a click action set later is honoured.
    ShortcutPressed = [this](const KeyboardInput&) { Call(Activated, "click action"); };
    EmphasisCheck = [anchor] { return anchor->Control != nullptr ? anchor->Control->Emphasised : anchor->Emphasised; };
    HintTextSource = [anchor]() -> std::optional<std::string> {
        return anchor->HintText.Get(anchor->Control != nullptr ? anchor->Control->HintKey : anchor->HintKey);
    };
    HintDetailSource = [anchor]() -> std::optional<std::string> {
        return anchor->DetailText.Get(anchor->Control != nullptr ? anchor->Control->HintDetailKey
                                                                 : anchor->HintDetailKey);
    };
}

// The fields are still alive in the destructor body, so their last values can be saved for sources
// that other controls copied from this one.
ClickableControl::~ClickableControl() {
    anchor_->LabelKey = LabelKey;
    anchor_->HintKey = HintKey;
    anchor_->HintDetailKey = HintDetailKey;
    anchor_->Label = LabelColour;
    anchor_->Inactive = InactiveLabelColour;
    anchor_->Dark = OutlineDarkColour;
    anchor_->Light = OutlineLightColour;
    anchor_->Emphasised = Emphasised;
    anchor_->Control = nullptr;
}

void ClickableControl::ThrowMissingCallback(std::string_view what) const {
    throw NullReferenceError(fmt::format("The control {} has no {}.", Label(), what));
}

void ClickableControl::Initialize(WidgetArgs& args) {
    DisablableWidgetNode::Initialize(args);
    // The pointer form of any_cast gives null on a type mismatch, so an argument stored as
    // anything but exactly const SoundSetTables* leaves SoundContext as it was.
    if (const std::any* context = args.Find(std::string(ScrollAreaControl::SoundContextArgument)))
        if (const auto* tables = std::any_cast<const SoundSetTables*>(context)) SoundContext = *tables;
}

// Sounds, state and geometry.

void ClickableControl::PlayUiSound(std::string_view soundName) const {
    if (soundName.empty() || SoundContext == nullptr) return;
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) return;
    player->PlayNotification(SoundContext, nullptr, ScrollAreaControl::UiSoundCategory, soundName, std::nullopt);
}

std::shared_ptr<ScrollAreaControl> ClickableControl::FindDragScrollArea() const {
    return ScrollDragForwarder::FindDragScrollArea(*this);
}

bool ClickableControl::IsPressed() const {
    if (HeldDown) return true;
    // On touch screens the finger that holds the control shows it pressed
    // even where the press is deferred or dragged off.
    return CompactLayoutSwitch::InUse() && !IsDisabledNow() && HasMouseFocus();
}

// With an origin of (10, 20) and a PressShift of 1, children of a pressed button start at (11,
// 21).
Int2Pair ClickableControl::ChildOrigin() const {
    const Int2Pair origin = RenderOrigin();
    if (!IsPressed()) return origin;
    return {origin.X + PressShift, origin.Y + PressShift};
}

// TextPosition uses this width for right and centred text, so a subclass that reserves room at the
// right edge can return less and the label stays out of it.
int32_t ClickableControl::TextAreaWidth() const { return Bounds.Width; }

// For a width of 100, insets of 5 and text 40 wide, x is 5 when left, 100 - (5 + 40) = 55 when
// right and (100 - 40) / 2 = 30 when centred, each added to the origin. Text wider than the area
// gets a negative centred offset and starts left of it. Vertically, a height of 30, a top offset
// of 4 and text 16 high give (30 - 4 - 16) / 2 = 5.
Int2Pair ClickableControl::TextPosition(std::string_view text, const LabelFace& font, Int2Pair origin) const {
    const Int2Pair size = font.Measure(text);
    int32_t x;
    if (TextAlignment == 0)
        x = origin.X + TextInsetLeft;
    else if (TextAlignment == 2)
        x = origin.X + TextAreaWidth() - (TextInsetRight + size.X);
    else
        x = origin.X + (TextAreaWidth() - size.X) / 2;
    return {x, origin.Y + (Bounds.Height - font.TopOffset() - size.Y) / 2};
}

bool ClickableControl::IsHovered(bool withChildren) const {
    const WidgetNode* hovered = WidgetRoot::Instance().Hovered();
    if (hovered == nullptr) return false;
    if (hovered == this) return true;
    return withChildren && hovered->Parent().get() == this;
}

// Pointer and keys.

void ClickableControl::FirePress(const PointerInput& input) {
    // The callback runs first, so if it throws, an immediate press is neither marked as held nor
    // heard.
    Call(PressStarted, "press action", input);
    HeldDown = true;
    PlayUiSound(PressSoundName);
}

// Both flags are cleared before the base class acts, so however the pointer is lost, no deferred
// press can fire later. Callers that need HeldDown must read it before calling this.
bool ClickableControl::YieldMouseFocus(const PointerInput& input) {
    deferredPress_ = false;
    HeldDown = false;
    return DisablableWidgetNode::YieldMouseFocus(input);
}

// The order of the stages matters: the scroll area sees the input first, then a deferred press is
// settled, then the release is handled, and only then a new press or a move.
bool ClickableControl::HandleMouse(const PointerInput& input) {
    // The comparison is exact, so a plain hover move without a button is turned away here.
    if (input.Buttons != PointerButtons::Left) return false;
    const std::shared_ptr<ScrollAreaControl> area = FindDragScrollArea();
    const bool down = input.Kind == PointerEventKind::Down;
    const bool up = input.Kind == PointerEventKind::Up;
    const bool move = input.Kind == PointerEventKind::Move;
    bool candidate = false;
    if (down) {
        deferredPress_ = false;
        // The candidate is registered before focus is requested, so a refused focus has to
        // withdraw it again; otherwise the area would go on tracking a press this control never
        // got.
        if (area != nullptr) candidate = area->BeginDragCandidate(input);
        if (!TakeMouseFocus(input)) {
            if (area != nullptr) area->CancelDragCandidate();
            return false;
        }
    }
    if (HasMouseFocus() && area != nullptr) {
        // Once the area treats the movement as a drag, the control stops handling it and HeldDown
        // is not updated here.
        if (move && area->TrackDrag(input)) return true;
        if (up) {
            // A release that ends a drag is finished by the area and returns early, so neither
            // PressStarted nor PressEnded runs. Any other release drops the candidate and
            // continues below as a normal one.
            if (area->TrackDrag(input)) {
                area->YieldMouseFocus(input);
                return true;
            }
            area->CancelDragCandidate();
        }
    }

    // Read once, so the whole of this event's remaining handling uses the same answer even if a
    // callback disables the control.
    const bool disabled = IsDisabledNow();
    if (up && HasMouseFocus() && deferredPress_) {
        // HeldDown follows the last move and the bounds test covers the release point itself; both
        // must hold for the waiting press to fire.
        const bool inside = HeldDown && RenderBounds().Contains(input.Position);
        deferredPress_ = false;
        // The press fires with the stored down input and sets HeldDown, then control falls through
        // to the release code. A tap in a scrolling list thus runs PressStarted and PressEnded in
        // order, both at release time.
        if (inside && !disabled)
            FirePress(deferredDown_);
        else
            // A press that never fired ends without its release too (the
            // pointer may come up elsewhere without a move there first).
            HeldDown = false;
    }
    // This comes before the ordinary release and returns, so the second tap does not also click.
    // With no DoubleTapped set, each tap is an ordinary click.
    if (up && HasMouseFocus() && input.TapCount == 2 && DoubleTapped) {
        if (disabled) {
            // Disabled since the press: the press ends here all the same,
            // so that the control does not keep the pointer.
            const bool held = HeldDown;
            YieldMouseFocus(input);
            return held;
        }
        Call(DoubleTapped, "double-tap action");
        return YieldMouseFocus(input);
    }
    if (up && HasMouseFocus()) {
        // HeldDown is tested before focus is given up, since YieldMouseFocus clears it. A release
        // after dragging off finds it false and only gives up the pointer.
        if (HeldDown && !disabled) Call(PressEnded, "release action", input);
        return YieldMouseFocus(input);
    }
    if (down) {
        if (disabled) {
            if (area != nullptr) area->CancelDragCandidate();
            // Focus taken above is handed back at once, which also clears HeldDown, so a press on
            // a disabled control ends in a return of false.
            YieldMouseFocus(input);
            PlayUiSound(RefusedPressSoundName);
        } else if (candidate) {
            // The button looks pressed immediately, but callback and sound wait for the release,
            // because the movement may still turn into a scroll.
            deferredPress_ = true;
            deferredDown_ = input;
            HeldDown = true;
        } else {
            FirePress(input);
        }
    }
    // While focus is held, each move re-evaluates the press: leaving the bounds releases it
    // visually and coming back arms it again.
    if (move && HasMouseFocus()) HeldDown = RenderBounds().Contains(input.Position);
    return HeldDown;
}

bool ClickableControl::HandleKey(const KeyboardInput& input) {
    if (input.Kind != KeyInputKind::Down || !ShortcutBinding.GetValue().IsValid() ||
        !ShortcutBinding.IsActivatedBy(input))
        return false;
    // An ignored repeat returns false and so is passed on, unlike a shortcut on a disabled
    // control, which is taken so that nothing else reacts to it.
    if (IgnoreRepeatedShortcut && input.Repeated) return false;
    if (IsDisabledNow()) {
        if (!SilentShortcut) PlayUiSound(RefusedPressSoundName);
        return true;
    }
    Call(ShortcutPressed, "shortcut action", input);
    if (!SilentShortcut) PlayUiSound(PressSoundName);
    return true;
}

// Tooltip.

TooltipHostControl& ClickableControl::TooltipHost() { return host_.Get(*this, *TooltipHostWidgetId); }

// The texts go in as callbacks, not as evaluated strings. The control is stored as
// ClickableControl* even when it is a subclass, so a reader must ask for exactly that type.
WidgetArgs ClickableControl::TooltipArguments() {
    WidgetArgs arguments;
    arguments.Set(std::string(ControlArgument), this);
    arguments.Set(std::string(TooltipHostControl::TextArgument), HintTextSource);
    arguments.Set(std::string(DetailArgument), HintDetailSource);
    return arguments;
}

void ClickableControl::MouseEntered() {
    // Clearing HintTextSource turns the tooltip off, while clearing other sources makes drawing
    // throw.
    if (!TooltipHostWidgetId || !HintTextSource) return;
    TooltipHost().ShowTooltip(TooltipLayoutId, TooltipArguments());
}

void ClickableControl::MouseExited() {
    // If no host was ever looked up, nothing was shown from here, so leaving does not trigger a
    // lookup that could throw.
    if (!TooltipHostWidgetId || !host_.LookedUp()) return;
    if (std::shared_ptr<TooltipHostControl> host = host_.Found()) host->HideCurrent();
}

// Drawing.

void ClickableControl::DrawPanelBackground(const IntRect& rect, bool disabled, bool pressed, bool hover,
                                           bool emphasised) {
    DrawStatePanel(PanelBaseName, rect, disabled, pressed, hover, emphasised);
}

void ClickableControl::DrawPassA() {
    const UiRect rect = RenderBounds();
    const bool disabled = IsDisabledNow();
    // All sources are read before the first drawing call, so a cleared callback throws before any
    // part of the button is painted.
    const bool emphasised = Require(EmphasisCheck, "emphasis check");
    const LabelFace& font = LabelFonts::Get(FontName);
    const std::optional<std::string> text = Require(LabelTextSource, "label text source");
    const ArgbColor colour = Require(LabelColourSource, "label colour source");
    const ArgbColor inactive = Require(InactiveLabelColourSource, "inactive label colour source");
    const ArgbColor dark = Require(OutlineDarkSource, "outline dark colour source");
    const ArgbColor light = Require(OutlineLightSource, "outline light colour source");
    const bool pressed = IsPressed();
    const int32_t shift = pressed ? PressShift : 0;
    // Missing text is measured as empty so the position can still be computed; the panel is drawn
    // either way and the label is skipped afterwards.
    const std::string_view shown = text ? std::string_view(*text) : std::string_view();
    const Int2Pair position = TextPosition(shown, font, {rect.X, rect.Y});
    // Direct children count, so the button keeps its hover look while the pointer is over an icon
    // or label inside it.
    const bool hover = IsHovered(true);
    DrawPanelBackground(rect, disabled, pressed, hover, emphasised);
    if (!text) return;
    const float x = static_cast<float>(position.X), y = static_cast<float>(position.Y);
    // The position was computed without the press shift, which is added only here: with a shift of
    // 1, text at (30, 5) is drawn at (31, 6) while pressed.
    const float sx = static_cast<float>(position.X + shift), sy = static_cast<float>(position.Y + shift);
    const ArgbColor shownColour = disabled ? inactive : colour;
    if (OutlineText)
        font.DrawTextWithContrast(shown, shownColour, dark, light, OutlineWidth, sx, sy);
    else if (ShadowText)
        // The shadow form keeps its place and colour when pressed or
        // disabled.
        font.DrawShadowed(shown, colour, dark, light, 1, x, y);
    else
        font.DrawPlain(shown, shownColour, sx, sy);
}

const TypeInfo& ClickableControl::StaticType() {
    using T = ClickableControl;
    // The strings are the described names and need not match the members: "Key" stands for
    // ShortcutBinding. Callbacks, SoundContext and HeldDown are not described here and are set in
    // code.
    static const TypeInfo& info = TypeInfo::Describe<T>("ClickableControl")
                                      .Base<DisablableWidgetNode>()
                                      .Field("TooltipHostWidgetId", &T::TooltipHostWidgetId)
                                      .Field("TooltipLayoutId", &T::TooltipLayoutId)
                                      .Field("LabelKey", &T::LabelKey)
                                      .Field("Key", &T::ShortcutBinding)
                                      .Field("PanelBaseName", &T::PanelBaseName)
                                      .Field("FontName", &T::FontName)
                                      .Field("PressSoundName", &T::PressSoundName)
                                      .Field("RefusedPressSoundName", &T::RefusedPressSoundName)
                                      .Field("HintKey", &T::HintKey)
                                      .Field("HintDetailKey", &T::HintDetailKey)
                                      .Field("IgnoreRepeatedShortcut", &T::IgnoreRepeatedShortcut)
                                      .Field("SilentShortcut", &T::SilentShortcut)
                                      .Field("TextAlignment", &T::TextAlignment)
                                      .Field("TextInsetLeft", &T::TextInsetLeft)
                                      .Field("TextInsetRight", &T::TextInsetRight)
                                      .Field("PressShift", &T::PressShift)
                                      .Field("LabelColour", &T::LabelColour)
                                      .Field("InactiveLabelColour", &T::InactiveLabelColour)
                                      .Field("OutlineText", &T::OutlineText)
                                      .Field("ShadowText", &T::ShadowText)
                                      .Field("OutlineDarkColour", &T::OutlineDarkColour)
                                      .Field("OutlineLightColour", &T::OutlineLightColour)
                                      .Field("OutlineWidth", &T::OutlineWidth)
                                      .Field("Emphasised", &T::Emphasised)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
