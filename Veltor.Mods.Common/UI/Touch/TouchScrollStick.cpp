/*
 * Turns a pointer drag on a pad into viewport scrolling. HandleMouse takes the mouse focus and
 * feeds positions to the tracker; DrawPassA reads the tracker back for the knob's place and for
 * the scroll step, so holding the knob still keeps the view moving. Tracker and mouse focus have
 * to end together, which is why hiding the stick, changing its bounds and losing the focus all
 * reset the tracker.
 */
#include "Veltor.Mods.Common/UI/Touch/TouchScrollStick.h"

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/StyledNameKeys.h"
#include "Veltor.Mods.Common/UI/Touch/TouchOverlaySetting.h"

#include <algorithm>
#include <cmath>

namespace Veltor::Common {

TouchScrollStick::TouchScrollStick(WorldRenderer& renderer)
    : renderer_(&renderer), imageCollection_(StyledNameKeys::Compose(StyledNameKeys::DefaultStyle)) {
    RefreshImages();
    // This visibility query is not a pure test: asking it while the stick may not show also
    // cancels the drag. The lambda holds this object's address.
    IsVisible = [this] { return StickShown(); };
}

void TouchScrollStick::SetImageCollection(std::string_view style) {
    std::string name = StyledNameKeys::Compose(style);
    if (name == imageCollection_) return;
    imageCollection_ = std::move(name);
    RefreshImages();
}

void TouchScrollStick::RefreshImages() {
    pad_ = StaticGraphicsCache::TryGetImage(imageCollection_, PadImage);
    knob_ = StaticGraphicsCache::TryGetImage(imageCollection_, KnobImage);
    pressedKnob_ = StaticGraphicsCache::TryGetImage(imageCollection_, PressedKnobImage);
}

bool TouchScrollStick::StickShown() {
    if (CompactLayoutSwitch::InUse() && TouchOverlaySetting::Enabled()) return true;
    CancelDrag();
    return false;
}

void TouchScrollStick::SetBounds(Int2Pair screenPosition, Int2Pair size, int32_t knobSize, int32_t radius) {
    const std::shared_ptr<WidgetNode> parent = Parent();
    const Int2Pair origin = parent != nullptr ? parent->ChildOrigin() : Int2Pair(0, 0);
    const IntRect bounds(screenPosition.X - origin.X, screenPosition.Y - origin.Y, size.X, size.Y);
    knobSize = std::max(knobSize, 1);
    radius = std::max(radius, 1);
    // Compared after clamping, so passing a knob size of 0 again matches the stored 1 and leaves a
    // running drag alone.
    if (RectsEqual(bounds, Bounds) && knobSize == knobSize_ && radius == tracker_.Radius()) return;
    CancelDrag();
    tracker_.SetRadius(radius);
    Bounds = bounds;
    knobSize_ = knobSize;
}

void TouchScrollStick::CancelDrag() {
    tracker_.Reset();
    if (HasMouseFocus()) ForceYieldMouseFocus();
}

bool TouchScrollStick::YieldMouseFocus(const PointerInput& input) {
    tracker_.Reset();
    return WidgetNode::YieldMouseFocus(input);
}

bool TouchScrollStick::RoundHitTest(Int2Pair point, const IntRect& rect) noexcept {
    if (rect.Width <= 0 || rect.Height <= 0) return false;
    // Coordinates are doubled so that a centre on a half pixel needs no rounding. For a 10 by 10
    // rectangle at the origin, (10, 5) gives 10 and 0, and 100 <= 100 is a hit; (9, 9) gives 8 and
    // 8, and 128 is a miss.
    const double dx = 2.0 * point.X - (2.0 * rect.X + rect.Width);
    const double dy = 2.0 * point.Y - (2.0 * rect.Y + rect.Height);
    const double diameter = std::min(rect.Width, rect.Height);
    return dx * dx + dy * dy <= diameter * diameter;
}

bool TouchScrollStick::HitTest(Int2Pair point) const {
    if (RoundHitTest(point, RenderBounds())) return true;
    for (const std::shared_ptr<WidgetNode>& child : Children())
        if (child->IsShown() && child->HitTest(point)) return true;
    return false;
}

Int2Pair TouchScrollStick::Centre() const {
    const IntRect r = RenderBounds();
    return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

bool TouchScrollStick::HandleMouse(const PointerInput& input) {
    if (!StickShown()) return false;
    if (input.Kind == PointerEventKind::Down && input.Buttons == PointerButtons::Left) {
        if (!TakeMouseFocus(input)) return false;
        // The drag starts from the pad's centre, not from the finger, and the press position
        // follows at once, so a press off centre counts before any movement.
        tracker_.Begin(Centre());
        tracker_.Update(input.Position);
        return true;
    }
    if (HasMouseFocus()) {
        if (input.Kind == PointerEventKind::Move) {
            tracker_.Update(input.Position);
            return true;
        }
        if (input.Kind == PointerEventKind::Up) {
            tracker_.Reset();
            ForceYieldMouseFocus();
            return true;
        }
    }
    // Events not dealt with above are still reported as handled while the tracker is active.
    return tracker_.Active();
}

void TouchScrollStick::DrawPassA() {
    if (!StickShown()) return;
    const IntRect r = RenderBounds();
    if (pad_ != nullptr) DrawSpriteScaled(*pad_, static_cast<float>(r.X), static_cast<float>(r.Y), r.Size());
    const Int2Pair centre = Centre() + tracker_.KnobOffset();
    const std::shared_ptr<const SpriteFrame>& knob = tracker_.Active() ? pressedKnob_ : knob_;
    const float half = static_cast<float>(knobSize_) * 0.5f;
    if (knob != nullptr)
        DrawSpriteScaled(*knob, static_cast<float>(centre.X) - half, static_cast<float>(centre.Y) - half,
                         Int2Pair(knobSize_, knobSize_));
    const float magnitude = tracker_.Magnitude();
    if (magnitude > 0.0f) {
        const Float2Vector direction = tracker_.Direction();
        // Truncation towards zero treats opposite directions alike: at speed 18, magnitude 0.5 and
        // direction (0.6, -0.8) the products 5.4 and -7.2 scroll by 5 and -7. A component below
        // one pixel does not scroll, and the fraction is not carried to the next frame.
        renderer_->Viewport().Scroll(SaturatingCast<int32_t>(std::trunc(ScrollSpeed * magnitude * direction.X)),
                                     SaturatingCast<int32_t>(std::trunc(ScrollSpeed * magnitude * direction.Y)), false);
    }
}

const TypeInfo& TouchScrollStick::StaticType() {
    using T = TouchScrollStick;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("TouchScrollStick").Base<WidgetNode>().Field("ScrollSpeed", &T::ScrollSpeed);
    return info;
}

} // namespace Veltor::Common
