/*
 * Pans and zooms the world view from pointer, wheel, key and clock input. The input handlers
 * mostly just record state: the mouse handler keeps the last pointer position and the key handler
 * keeps a set of direction bits. Each tick merges those bits with the window edges the pointer is
 * near and turns the elapsed time into a scroll. Zooming skips the tick and reaches the viewport
 * straight from the handlers. The presenter is asked for again on each use, because it may be null
 * at any time.
 */
#include "Veltor.Mods.Common/UI/WorldViewportControl.h"

#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/CheckedMath.h"
#include "Veltor.Game/Support/EngineClock.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <cmath>

namespace Veltor::Common {

namespace {

// Zero doubles as "not a scroll key", which lets HandleKey test the result directly.
int32_t DirectionOfKey(Keycode key) noexcept {
    switch (key) {
    case Keycode::Up: return WorldViewportControl::UpDirection;
    case Keycode::Left: return WorldViewportControl::LeftDirection;
    case Keycode::Down: return WorldViewportControl::DownDirection;
    case Keycode::Right: return WorldViewportControl::RightDirection;
    default: return 0;
    }
}

} // namespace

WorldViewportControl::WorldViewportControl(PresenterSource presenter, Settings settings, std::function<int64_t()> clock)
    : presenter_(std::move(presenter)), settings_(settings), clock_(std::move(clock)) {
    // Tests the member, since the parameter has already been moved from. An empty source would
    // otherwise throw only at the first tick or input event.
    if (!presenter_) throw ArgumentNullError("presenter");
    if (!clock_) clock_ = [] { return NowMilliseconds(); };
}

// Copies the values once, so later changes to the game settings do not reach a control already
// built. Fields not set here keep their defaults, such as edge scrolling on.
WorldViewportControl::Settings WorldViewportControl::SettingsOf(const WorldRenderer& renderer) {
    const GameSettings& game = renderer.World().GameSettingsSection();
    Settings settings;
    settings.EdgeMargin = game.EdgeScrollMargin;
    settings.ScrollSpeed = game.ViewportEdgeScrollStep;
    settings.ZoomSpeed = game.ZoomSpeed;
    settings.ZoomModifiers = game.ZoomModifier;
    return settings;
}

// The near bounds are exclusive and the far ones inclusive: with a width of 800 and a margin of 5,
// x = 4 is left and 5 is not, while 795 is right and 794 is not. A corner sets two bits.
int32_t WorldViewportControl::EdgeDirectionsAt(Int2Pair point, Int2Pair screen, int32_t margin) noexcept {
    int32_t directions = 0;
    if (point.Y < margin) directions |= UpDirection;
    if (point.X < margin) directions |= LeftDirection;
    if (point.X >= screen.X - margin) directions |= RightDirection;
    if (point.Y >= screen.Y - margin) directions |= DownDirection;
    return directions;
}

Float2Vector WorldViewportControl::ScrollStep(int32_t directions, int64_t elapsedMilliseconds, float speed) noexcept {
    float x = 0, y = 0;
    if ((directions & UpDirection) != 0) y -= 1;
    if ((directions & DownDirection) != 0) y += 1;
    if ((directions & LeftDirection) != 0) x -= 1;
    if ((directions & RightDirection) != 0) x += 1;
    // The lower bound turns a clock that ran backwards into no movement instead of a reversed
    // scroll.
    const float t = static_cast<float>(std::clamp<int64_t>(elapsedMilliseconds, 0, MaxStepMilliseconds));
    // Opposite directions cancel to a zero vector, and the floor of 1 keeps the division below
    // defined. For up and right (9), 50 ms and speed 20, n is about 1.414 and the step about
    // (7.07, -7.07).
    const float n = std::max(1.0f, std::sqrt(x * x + y * y));
    const float f = t / (n * static_cast<float>(MaxStepMilliseconds)) * speed;
    return {x * f, y * f};
}

void WorldViewportControl::Tick() {
    WorldRenderer* renderer = presenter_();
    // The last scroll time stays as it was here; if scrolling resumes later, ScrollStep's clamp
    // limits the gap.
    if (renderer == nullptr) return;
    const int64_t now = clock_();
    edgeDirections_ = settings_.EdgeScrolling && pointer_
                          ? EdgeDirectionsAt(*pointer_, renderer->Target().WindowSize(), settings_.EdgeMargin)
                          : 0;
    // A key and an edge pointing the same way share one bit, so together they scroll no faster
    // than either alone.
    const int32_t directions = keyboardDirections_ | edgeDirections_;
    if (directions == 0) {
        // Forgetting the time keeps the idle period from counting as elapsed when the next scroll
        // begins.
        lastScrollTime_.reset();
        return;
    }
    // The first step of a scroll moves as far as a whole tick would.
    const int64_t elapsed = lastScrollTime_ ? now - *lastScrollTime_ : MaxStepMilliseconds;
    const Float2Vector step = ScrollStep(directions, elapsed, settings_.ScrollSpeed);
    renderer->Viewport().Scroll(SaturatingCast<int32_t>(std::trunc(step.X)),
                                SaturatingCast<int32_t>(std::trunc(step.Y)), false);
    lastScrollTime_ = now;
}

bool WorldViewportControl::HandleKey(const KeyboardInput& input) {
    // Handled before the presenter is asked for, so that a key released while there is none still
    // clears its bit and the view does not keep scrolling.
    if (const int32_t direction = DirectionOfKey(input.KeyCode); direction != 0) {
        if (input.Kind == KeyInputKind::Down)
            keyboardDirections_ |= direction;
        else
            keyboardDirections_ &= ~direction;
        return true;
    }
    WorldRenderer* renderer = presenter_();
    if (input.Kind != KeyInputKind::Down || renderer == nullptr) return false;
    switch (input.KeyCode) {
    case Keycode::Plus:
    case Keycode::Equals:
    case Keycode::KpPlus: renderer->Viewport().AdjustZoom(KeyZoomStep); return true;
    case Keycode::Minus:
    case Keycode::KpMinus: renderer->Viewport().AdjustZoom(-KeyZoomStep); return true;
    default: return false;
    }
}

bool WorldViewportControl::HandleMouse(const PointerInput& input) {
    if (input.Kind == PointerEventKind::Cancel) {
        // Without a position no edge can match, so edge scrolling stops until the next pointer
        // event.
        pointer_.reset();
        return false;
    }
    pointer_ = input.Position;
    WorldRenderer* renderer = presenter_();
    if (input.Kind != PointerEventKind::Scroll || renderer == nullptr) return false;
    const auto held = static_cast<int32_t>(input.Modifiers);
    // Extra modifiers are allowed but none may be missing: for a mask of 3, held 7 passes and held
    // 1 does not. A mask of 0 always passes.
    if ((held & settings_.ZoomModifiers) != settings_.ZoomModifiers) return false;
    renderer->Viewport().AdjustZoomAt(input.Position, settings_.ZoomSpeed * static_cast<float>(input.Offset.Y));
    return true;
}

bool WorldViewportControl::HitTest(Int2Pair) const { return true; }

const TypeInfo& WorldViewportControl::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WorldViewportControl>("WorldViewportControl").Base<WidgetNode>();
    return info;
}

} // namespace Veltor::Common
