#pragma once

// An on-screen stick for touch play: a round pad whose knob the player
// drags with one finger; while the knob is pushed past the dead zone the
// world view scrolls that way, faster the further it goes. It scrolls once
// per drawn frame, so its speed follows the frame rate. The stick shows
// and takes input only while the responsive layout and the player's touch
// overlay preference are both on; switching either off drops a drag at
// the next draw or input.

#include "Veltor.Game/Input/VirtualThumbstick.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class SpriteFrame;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class TouchScrollStick final : public WidgetNode {
public:
    static constexpr std::string_view PadImage = "stick-pad";
    static constexpr std::string_view KnobImage = "stick-knob";
    static constexpr std::string_view PressedKnobImage = "stick-knob-pressed";
    static constexpr int32_t DefaultRadius = 50;
    static constexpr float DefaultDeadZone = 0.15f;
    static constexpr float DefaultScrollSpeed = 18.0f;
    static constexpr int32_t DefaultKnobSize = 48;

    // The renderer, whose viewport the stick scrolls, must outlive it.
    explicit TouchScrollStick(WorldRenderer& renderer);

    // Scroll distance per frame at full deflection.
    float ScrollSpeed = DefaultScrollSpeed;

    const std::string& ImageCollection() const noexcept { return imageCollection_; }
    // The collection of the style's name (StyledNameKeys::Compose); the
    // images are looked up again when it changes.
    void SetImageCollection(std::string_view style);
    // The three images of the collection; a missing one is not drawn.
    void RefreshImages();

    // Whether the stick may show now; cancels the drag when it may not.
    bool StickShown();
    // Places the stick at the screen position (relative to the parent);
    // knob sizes and radii below 1 count as 1. Unchanged values keep a drag
    // going, any change cancels it.
    void SetBounds(Int2Pair screenPosition, Int2Pair size, int32_t knobSize, int32_t radius);
    void CancelDrag();

    int32_t KnobSize() const noexcept { return knobSize_; }
    const VirtualThumbstick& Tracker() const noexcept { return tracker_; }

    // Whether the point lies in the circle inscribed in the rectangle, its
    // edge included; never for a rectangle without area.
    static bool RoundHitTest(Int2Pair point, const IntRect& rect) noexcept;
    static bool RectsEqual(const IntRect& a, const IntRect& b) noexcept { return a == b; }

    bool HitTest(Int2Pair point) const override;
    bool HandleMouse(const PointerInput& input) override;
    void DrawPassA() override;
    // Losing the pointer ends the drag.
    bool YieldMouseFocus(const PointerInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Int2Pair Centre() const;

    WorldRenderer* renderer_;
    VirtualThumbstick tracker_{DefaultRadius, DefaultDeadZone};
    std::string imageCollection_;
    std::shared_ptr<const SpriteFrame> pad_;
    std::shared_ptr<const SpriteFrame> knob_;
    std::shared_ptr<const SpriteFrame> pressedKnob_;
    int32_t knobSize_ = DefaultKnobSize;
};

} // namespace Veltor::Common
