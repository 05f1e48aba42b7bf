/*
 * Turns a right-button drag into scrolling of the world's viewport. HandleMouse first decides
 * whether an event concerns the gesture, then passes presses to HandlePress and moves to
 * HandleMove. The gesture goes from idle to armed on a press and to dragging once the pointer has
 * moved far enough; YieldMouseFocus returns it to idle. A handler's result says whether the event
 * is consumed, which is why an armed press still returns false.
 */
#include "Veltor.Mods.Yarv2/UI/Widgets/ViewDragScrollWidget.h"

#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <memory>

namespace Veltor::Yarv2 {

namespace {

constexpr int32_t DragScrollButton = static_cast<int32_t>(PointerButtons::Right);

// Buttons is a set of flags, so the test also holds when other buttons are down at the same time.
bool HoldsDragScrollButton(const PointerInput& input) noexcept {
    return (static_cast<int32_t>(input.Buttons) & DragScrollButton) != 0;
}

std::unique_ptr<ViewDragScrollWidget> MakeViewDragScrollWidget(SimulationWorld& world, WorldRenderer& renderer) {
    return std::make_unique<ViewDragScrollWidget>(world, renderer);
}

} // namespace

ViewDragScrollWidget::ViewDragScrollWidget(SimulationWorld& world, WorldRenderer& renderer)
    : world_(&world), renderer_(&renderer) {
    IgnoreMouseOver = true;
}

bool ViewDragScrollWidget::ModesDiffer(const GameSettings& settings) noexcept {
    // Two equal switches, both on or both off, leave the widget working.
    return settings.DragScrollRightButton != settings.DragScrollAlternateButton;
}

bool ViewDragScrollWidget::AnythingSelected() const {
    SimEntity* worldEntity = world_->WorldEntity();
    // A missing world entity or a missing SelectionSet counts as nothing selected, so the drag
    // stays available.
    const auto* selection = worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<Common::SelectionSet>();
    return selection != nullptr && selection->SelectionSize() > 0;
}

bool ViewDragScrollWidget::HandleMouse(const PointerInput& input) {
    if (ModesDiffer(world_->GameSettingsSection())) return false;
    // Once armed or dragging, events are let in without the button, so the gesture does not depend
    // on a release still reporting it as held.
    if (!dragging_ && !armed_ && !HoldsDragScrollButton(input)) return false;
    switch (input.Kind) {
    case PointerEventKind::Down: return HandlePress(input);
    case PointerEventKind::Move: return HandleMove(input);
    case PointerEventKind::Up: {
        if (!armed_ && !dragging_) return false;
        // Must be read before YieldMouseFocus, which clears dragging_; otherwise the release after
        // a drag would be passed on.
        const bool dragged = dragging_;
        YieldMouseFocus(input);
        return dragged;
    }
    default: return dragging_;
    }
}

bool ViewDragScrollWidget::HandlePress(const PointerInput& input) {
    // A press without the right button is swallowed during a drag and passed on while merely
    // armed.
    if (!HoldsDragScrollButton(input)) return dragging_;
    if (AnythingSelected()) return false;
    // Arming waits for the focus: if it is refused, the gesture stays idle.
    if (!TakeMouseFocus(input)) return false;
    armed_ = true;
    pressLocation_ = input.Position;
    // The press goes on to whatever lies below: only a drag is ours.
    return false;
}

bool ViewDragScrollWidget::HandleMove(const PointerInput& input) {
    if (!dragging_) {
        if (!armed_) return false;
        const int32_t threshold = world_->GameSettingsSection().ViewportDragThreshold;
        // With a threshold of 4, a distance of 4 does not start the drag but 5 does. The test is
        // skipped once dragging, so moving back towards the press point does not stop the
        // scrolling.
        if ((pressLocation_ - input.Position).Length() <= threshold) return false;
    }
    dragging_ = true;
    // The root records the position after the event, so this is the
    // previous one.
    const Int2Pair delta = WidgetRoot::Instance().LastMousePosition() - input.Position;
    renderer_->Viewport().Scroll(delta.X, delta.Y, false);
    return true;
}

bool ViewDragScrollWidget::YieldMouseFocus(const PointerInput& input) {
    armed_ = false;
    pressLocation_ = {};
    dragging_ = false;
    // The gesture is already reset by the time the base class gives up the focus, and its result
    // is not used.
    WidgetNode::YieldMouseFocus(input);
    return true;
}

std::optional<std::string> ViewDragScrollWidget::GetCursor(Int2Pair) const {
    if (!dragging_) return std::nullopt;
    return std::string(ScrollCursor);
}

const TypeInfo& ViewDragScrollWidget::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ViewDragScrollWidget>("ViewDragScrollWidget")
                                      .Base<WidgetNode>()
                                      .Constructor({WorldArgument, RendererArgument}, &MakeViewDragScrollWidget);
    return info;
}

} // namespace Veltor::Yarv2
