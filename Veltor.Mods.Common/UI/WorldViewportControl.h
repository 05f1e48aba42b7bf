#pragma once

// The widget over the shown world that moves its view: it covers the whole
// window, scrolls the viewport while an arrow key is held or the pointer
// rests within the edge margin of the window, and zooms by the wheel
// (around the pointer, when the event holds the zoom modifiers the
// settings ask for) and by + and - (a quarter step each).
//
// Scrolling goes by time: each tick moves the view by the scroll speed for
// the milliseconds since the last step, at most 25 of them, and a diagonal
// is no faster than a straight line. Directions are bits: up 1, left 2,
// down 4, right 8.
//
// Dragging the view, the jump keys, camera bookmarks, tooltips and scroll
// cursors are not offered yet, and the keys are fixed.

#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Veltor {
class WorldRenderer;
}

namespace Veltor::Common {

class WorldViewportControl final : public WidgetNode {
public:
    static constexpr int32_t UpDirection = 1;
    static constexpr int32_t LeftDirection = 2;
    static constexpr int32_t DownDirection = 4;
    static constexpr int32_t RightDirection = 8;
    static constexpr int64_t MaxStepMilliseconds = 25;
    static constexpr float KeyZoomStep = 0.25f;

    struct Settings {
        bool EdgeScrolling = true;
        // In window pixels.
        int32_t EdgeMargin = 0;
        // Window pixels per 25 ms.
        float ScrollSpeed = 0;
        // The zoom exponent per wheel step.
        float ZoomSpeed = 0;
        // Every one of these modifier bits must be held for the wheel to zoom.
        int32_t ZoomModifiers = 0;
    };

    // The view of whatever presenter the source gives when asked (none: the
    // control does nothing), so that the control may outlive a presenter.
    using PresenterSource = std::function<WorldRenderer*()>;

    // The clock gives milliseconds (the engine's clock when none is given).
    // ArgumentNullError for no source.
    WorldViewportControl(PresenterSource presenter, Settings settings, std::function<int64_t()> clock = {});
    // The settings of the game settings section of the presenter's world.
    static Settings SettingsOf(const WorldRenderer& renderer);

    int32_t KeyboardDirections() const noexcept { return keyboardDirections_; }
    int32_t EdgeDirections() const noexcept { return edgeDirections_; }

    // The edges of a screen of that size whose margin holds the point.
    static int32_t EdgeDirectionsAt(Int2Pair point, Int2Pair screen, int32_t margin) noexcept;
    // The scroll of one step: the directions' unit vectors summed (opposite
    // ones cancel), normalised, for the milliseconds given (at most 25).
    static Float2Vector ScrollStep(int32_t directions, int64_t elapsedMilliseconds, float speed) noexcept;

    void Tick() override;
    bool HandleKey(const KeyboardInput& input) override;
    bool HandleMouse(const PointerInput& input) override;
    // The whole window.
    bool HitTest(Int2Pair point) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    PresenterSource presenter_;
    Settings settings_;
    std::function<int64_t()> clock_;
    int32_t keyboardDirections_ = 0;
    int32_t edgeDirections_ = 0;
    std::optional<Int2Pair> pointer_;
    std::optional<int64_t> lastScrollTime_;
};

} // namespace Veltor::Common
