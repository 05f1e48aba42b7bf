/*
 * Turns left-button input into one float held between two bounds, and draws the result as a track
 * with a thumb or as three tap zones. HandleMouse picks the drag or the tap path, and both store
 * their result through SetValue, which clamps and raises ValueChanged. DrawPassA sends the answer
 * of ValueSource through SetValue too, before it draws anything. The default source reads the
 * slider through a shared Anchor, so construction, copying and destruction must each keep that
 * anchor up to date. PositionOf and ValueAt are inverse mappings and must change together.
 */
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/LayoutHelpers.h"

#include <algorithm>
#include <cmath>

namespace Veltor::Common {

// What a slider's default value source reads: the slider while it lives,
// then the value it had when it went.
struct SliderControl::Anchor {
    // Null once the slider is destroyed; readers then use Last.
    const SliderControl* Slider = nullptr;
    float Last = 0.0f;
};

namespace {

template <class T>
T SliderMetric(std::string_view key, T fallback) {
    T value{};
    return UiValueTable::TryGet(key, value) ? value : fallback;
}

// The default value source, a named type so that a copy can tell it from
// a screen's own source.
struct SliderOwnValue {
    // Shared ownership lets a copy of ValueSource outlive the slider and still be called.
    std::shared_ptr<SliderControl::Anchor> anchor;
    float operator()() const { return anchor->Slider != nullptr ? anchor->Slider->Value : anchor->Last; }
};

} // namespace

SliderControl::SliderControl() : anchor_(std::make_shared<Anchor>()) {
    anchor_->Slider = this;
    ValueSource = SliderOwnValue{anchor_};
}

// The copy gets an anchor of its own, while Dragging, the tap state and the forwarder start
// afresh. The default source is recognised by its type and by its anchor: a slider bound to
// another slider's default source holds a foreign anchor and so keeps following that other slider.
SliderControl::SliderControl(const SliderControl& source)
    : DisablableWidgetNode(source), ValueChanged(source.ValueChanged), ValueSource(source.ValueSource),
      TapFontName(source.TapFontName), TickCount(source.TickCount), TrackHeight(source.TrackHeight),
      Minimum(source.Minimum), Maximum(source.Maximum), Value(source.Value), TapMode(source.TapMode),
      TapStep(source.TapStep), anchor_(std::make_shared<Anchor>()) {
    anchor_->Slider = this;
    // A copy that read its source's value would be put back to it at every
    // draw: the default source follows the copy itself. A screen's own
    // source is shared.
    if (const auto* own = source.ValueSource.target<SliderOwnValue>(); own != nullptr && own->anchor == source.anchor_)
        ValueSource = SliderOwnValue{anchor_};
}

SliderControl::~SliderControl() {
    // Stored before the pointer is cleared, so that surviving copies of the default source answer
    // the final value.
    anchor_->Last = Value;
    anchor_->Slider = nullptr;
}

void SliderControl::SetValue(float v) {
    // NaN has to be caught first: every comparison with it is false, so it would pass through the
    // min and max below and then count as a change at each call.
    float held = std::isnan(v) ? Minimum : v;
    // With crossed bounds Maximum wins, as it is applied last.
    held = std::min(std::max(held, Minimum), Maximum);
    const float old = Value;
    // Stored before the event, so a handler that reads Value sees the new one, and a handler that
    // sets the same value again raises nothing.
    Value = held;
    if (old != held) ValueChanged.Raise(held);
}

// The thumb's centre travels from H / 2 to W - H / 2. With a width of 220, a height of 20 and
// bounds 0 to 1, the value 0.5 gives 10 + 0.5 * 200 = 110.
int32_t SliderControl::PositionOf(float v) const {
    const UiRect r = RenderBounds();
    const float h = static_cast<float>(r.Height);
    const float range = Maximum - Minimum;
    float position = h * 0.5f;
    if (range != 0.0f) position += (v - Minimum) * static_cast<float>(r.Width - r.Height) / range;
    return SaturatingCast<int32_t>(position);
}

// Undoes PositionOf: in a 220 by 20 control with bounds 0 to 1, X 110 gives (110 - 10) / 200 =
// 0.5. The result is not clamped (X 0 gives -0.05), so callers pass it to SetValue.
float SliderControl::ValueAt(int32_t x) const {
    const UiRect r = RenderBounds();
    const int32_t travel = r.Width - r.Height;
    if (travel == 0) return Minimum;
    const float h = static_cast<float>(r.Height);
    return Minimum + (Maximum - Minimum) * (static_cast<float>(x) - h * 0.5f) / static_cast<float>(travel);
}

IntRect SliderControl::ThumbRect() const {
    const UiRect r = RenderBounds();
    const float x =
        static_cast<float>(r.X) + static_cast<float>(PositionOf(Value)) - static_cast<float>(r.Height) * 0.5f;
    return IntRect(SaturatingCast<int32_t>(x), r.Y, r.Height, r.Height);
}

// Thirds of the width, computed in 64 bits so that the product cannot overflow. With a width of
// 100, offsets 0 to 33 give zone 0, 34 to 66 zone 1 and 67 up zone 2; positions outside fall into
// the nearest outer zone.
int32_t SliderControl::TapZoneAt(int32_t x) const {
    const UiRect r = RenderBounds();
    if (r.Width <= 0) return 1;
    const int64_t zone = 3 * (static_cast<int64_t>(x) - r.X) / r.Width;
    return static_cast<int32_t>(std::clamp<int64_t>(zone, 0, 2));
}

float SliderControl::PolledValue() const { return ValueSource ? ValueSource() : Value; }

bool SliderControl::HandleMouse(const PointerInput& input) {
    if (input.Buttons != PointerButtons::Left || IsDisabledNow()) return false;
    return TapMode ? HandleTap(input) : HandleDrag(input);
}

// A press must win the mouse focus before it changes anything, and later events count only while
// that focus is held.
bool SliderControl::HandleDrag(const PointerInput& input) {
    if (input.Kind == PointerEventKind::Down && !TakeMouseFocus(input)) return false;
    if (!HasMouseFocus()) return false;
    const int32_t x = input.Position.X - RenderBounds().X;
    switch (input.Kind) {
    case PointerEventKind::Down:
        Dragging = true;
        SetValue(ValueAt(x));
        break;
    case PointerEventKind::Move:
        if (Dragging) SetValue(ValueAt(x));
        break;
    case PointerEventKind::Up:
        Dragging = false;
        YieldMouseFocus(input);
        break;
    default: break;
    }
    // The answer tells whether the pointer is on the thumb where it stands now, so a move past the
    // end of the track may change the value and still return false.
    return ThumbRect().Contains(input.Position);
}

bool SliderControl::HandleTap(const PointerInput& input) {
    if (input.Kind == PointerEventKind::Down) {
        // Started before the focus is requested, hence the Cancel when the focus is refused.
        forwarder_.TryStart(*this, input);
        if (!TakeMouseFocus(input)) {
            forwarder_.Cancel();
            return false;
        }
        tapPressed_ = true;
        tapZone_ = TapZoneAt(input.Position.X);
        return true;
    }
    if (!HasMouseFocus()) return false;
    if (input.Kind == PointerEventKind::Move) {
        forwarder_.Continue(input, false);
        return true;
    }
    if (input.Kind != PointerEventKind::Up) return true;
    // A release that the forwarder claims returns here, ahead of SetValue, so the value stays as
    // it was.
    if (forwarder_.Continue(input, true)) return true;
    forwarder_.Cancel();
    // The step starts from the polled value, so a bound source that has moved since the last draw
    // is not stepped from a stale number.
    if (RenderBounds().Contains(input.Position) && tapPressed_ && TapZoneAt(input.Position.X) == tapZone_)
        SetValue(StepValueByZone(tapZone_, PolledValue(), Minimum, Maximum, TapStep));
    tapPressed_ = false;
    tapZone_ = 0;
    YieldMouseFocus(input);
    return true;
}

// Drag and tap state is cleared even without the focus; the base class is called only when there
// is a focus to give up.
bool SliderControl::YieldMouseFocus(const PointerInput& input) {
    Dragging = false;
    tapPressed_ = false;
    tapZone_ = 0;
    forwarder_.CancelUnlessForwarding();
    if (HasMouseFocus()) DisablableWidgetNode::YieldMouseFocus(input);
    return true;
}

bool SliderControl::PointerOver(const IntRect& rect) const {
    const WidgetRoot& root = WidgetRoot::Instance();
    return root.Hovered() == this && rect.Contains(root.LastMousePosition());
}

// Reaches one pixel beyond the thumb's centre at both ends: a 220 by 20 control has centres from
// 10 to 210 and a track from 9 to 211.
IntRect SliderControl::TrackRect() const {
    const UiRect r = RenderBounds();
    return IntRect(r.X + r.Height / 2 - 1, r.Y + (r.Height - TrackHeight) / 2, r.Width - r.Height + 2, TrackHeight);
}

void SliderControl::DrawPassA() {
    // Has to precede the drawing, because ThumbRect reads Value. It can raise ValueChanged during
    // a draw, also when the bounds have moved past the stored value.
    SetValue(PolledValue());
    if (TapMode)
        DrawTapZones();
    else
        DrawTrack();
}

void SliderControl::DrawTapZones() {
    const UiRect r = RenderBounds();
    const bool disabled = IsDisabledNow();
    const LabelFace& font =
        LabelFonts::Get(TapFontName ? *TapFontName : SliderMetric<std::string>(TapFontMetric, "Regular"));
    const ArgbColor colour = disabled ? SliderMetric(TapDisabledColourMetric, ArgbColor(0xFF808080u))
                                      : SliderMetric(TapTextColourMetric, ArgbColor(0xFFFFFFFFu));
    const float value = PolledValue();
    for (int32_t z = 0; z < 3; ++z) {
        // Rounds each third up, which matches TapZoneAt: a width of 100 gives edges 0, 34, 67 and
        // 100. Neighbours share an edge, so no gap appears.
        const int32_t left = r.X + (2 + z * r.Width) / 3;
        const int32_t right = r.X + (2 + (z + 1) * r.Width) / 3;
        const IntRect zone(left, r.Y, std::max(right - left, 0), r.Height);
        const bool hovered = PointerOver(zone);
        const bool pressed = HasMouseFocus() && tapPressed_ && z == tapZone_;
        // The pressed look goes away while the pointer is off the zone, though the press itself is
        // remembered.
        DrawStatePanel(TapPanelName, zone, disabled, pressed && hovered, hovered, false);
        const std::string text = z == 0   ? std::string(DecreaseText)
                                 : z == 2 ? std::string(IncreaseText)
                                          : FormatPercentText(value, Minimum, Maximum);
        const Int2Pair size = font.Measure(text);
        const int32_t x = left + (zone.Width - size.X) / 2;
        const int32_t y = r.Y + (r.Height - font.TopOffset() - size.Y) / 2;
        font.DrawPlain(text, colour, static_cast<float>(x), static_cast<float>(y));
    }
}

void SliderControl::DrawTrack() {
    const UiRect r = RenderBounds();
    const IntRect track = TrackRect();
    if (TickCount >= 1) {
        if (const std::shared_ptr<const SpriteFrame> tick =
                StaticGraphicsCache::TryGetImage(TickCollection, TickImage)) {
            const int32_t w = tick->Bounds().Width;
            // One mark stands at the left end.
            const int32_t gaps = std::max(TickCount - 1, 1);
            for (int32_t i = 0; i < TickCount; ++i) {
                // Spreads the marks from end to end: a track of 202, a mark of 2 and five ticks
                // give offsets 0, 50, 100, 150 and 200.
                const int64_t offset = static_cast<int64_t>(track.Width - w) * i / gaps;
                const int64_t x = r.X + r.Height / 2 + offset - w / 2;
                DrawSpriteAt(*tick, static_cast<float>(x), static_cast<float>(track.Bottom()));
            }
        }
    }
    DrawPanel(TrackPanelName, track);
    // Drawn last, so that the thumb covers the track.
    const IntRect thumb = ThumbRect();
    DrawStatePanel(ThumbPanelName, thumb, IsDisabledNow(), Dragging, PointerOver(thumb), false);
}

const TypeInfo& SliderControl::StaticType() {
    using T = SliderControl;
    // Value is registered as a plain member, so a write through it bypasses SetValue until the
    // next draw.
    static const TypeInfo& info = TypeInfo::Describe<T>("SliderControl")
                                      .Base<DisablableWidgetNode>()
                                      .Field("ThumbPanelName", &T::ThumbPanelName)
                                      .Field("TrackPanelName", &T::TrackPanelName)
                                      .Field("TapFontName", &T::TapFontName)
                                      .Field("TickCount", &T::TickCount)
                                      .Field("TrackHeight", &T::TrackHeight)
                                      .Field("Minimum", &T::Minimum)
                                      .Field("Maximum", &T::Maximum)
                                      .Field("Value", &T::Value)
                                      .Field("TapMode", &T::TapMode)
                                      .Field("TapStep", &T::TapStep)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
