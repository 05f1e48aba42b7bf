#pragma once

// An invisible layer over the world view that scrolls the view while the
// second pointer button drags across it, so that the map follows the
// pointer. A press only arms the gesture (and passes on); once the pointer
// has moved farther than the view's drag threshold, every move scrolls by
// the pointer's movement. The release that ends a drag is taken, so that
// it does not also act as a click; a release without a drag passes on.
// While anything is selected the press is left to the command input, and
// while the two drag-button switches of the game settings differ (the
// right button belongs to the world view's own drag then) the widget lets
// everything through.
//
//     ViewDragScroll@drag-scroll:
//         Width: WINDOW_WIDTH
//         Height: WINDOW_HEIGHT

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class GameSettings;
class SimulationWorld;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Yarv2 {

class ViewDragScrollWidget final : public WidgetNode {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view RendererArgument = "worldRenderer";
    // The cursor while the view drags: the world view's all-directions
    // steering cursor.
    static constexpr std::string_view ScrollCursor = "joystick-all";

    // Both must outlive the widget.
    ViewDragScrollWidget(SimulationWorld& world, WorldRenderer& renderer);

    // The two drag-button switches differ: the widget is off.
    static bool ModesDiffer(const GameSettings& settings) noexcept;

    bool HandleMouse(const PointerInput& input) override;
    // Ends the gesture and gives the focus back; true.
    bool YieldMouseFocus(const PointerInput& input) override;
    // ScrollCursor while dragging, else none.
    std::optional<std::string> GetCursor(Int2Pair location) const override;

    bool Armed() const noexcept { return armed_; }
    bool Dragging() const noexcept { return dragging_; }
    Int2Pair PressLocation() const noexcept { return pressLocation_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool HandlePress(const PointerInput& input);
    bool HandleMove(const PointerInput& input);
    bool AnythingSelected() const;

    SimulationWorld* world_;
    WorldRenderer* renderer_;
    bool armed_ = false;
    Int2Pair pressLocation_;
    bool dragging_ = false;
};

} // namespace Veltor::Yarv2
