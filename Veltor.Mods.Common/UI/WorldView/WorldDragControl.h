#pragma once

// The control over the world view that takes every pointer event reaching
// the world. With the selection button it tracks a drag box: a release
// within the drag threshold selects the top entity under the pointer (Shift
// adds it), a longer box selects what it covers, and a double tap adds
// every entity of that selection class in view. Clicks meant as commands go
// to the world's input mode, whose commands are acknowledged once as a
// batch, given feedback and issued. A mode that is not a selection command
// mode (placement, say) gets every event and nothing is selected.
//
// Every call into the world runs outside the synchronised simulation, and
// a mode that ends itself during the call is kept alive until it returns.

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class WorldDragControl final : public WidgetNode {
public:
    // The user-interface values of the box colours (ARGB as a 32-bit
    // integer); white without them.
    static constexpr std::string_view BoxColourKey = "SelectionBoxColor";
    static constexpr std::string_view BoxColourAltKey = "SelectionBoxColorAlt";
    static constexpr std::string_view BoxColourCtrlKey = "SelectionBoxColorCtrl";

    // (top left, bottom right, colour) in screen pixels.
    using BoxDrawer = std::function<void(Float3Vector, Float3Vector, ArgbColor)>;

    // The layout's construction argument: the presenter (WorldRenderer*).
    static constexpr std::string_view RendererArgument = "worldRenderer";

    // The renderer gives the view and the world; it must outlive the control.
    explicit WorldDragControl(WorldRenderer& renderer);

    // Draws the box outline; by default into the screen batch of the
    // renderer in its static slot.
    BoxDrawer DrawBox;

    bool IsDragBoxLarge() const;
    bool Dragging() const noexcept { return dragging_; }
    Int2Pair DragStart() const noexcept { return dragStart_; }
    Int2Pair DragEnd() const noexcept { return dragEnd_; }
    // By the held modifiers: Alt alone, Ctrl alone, or anything else.
    ArgbColor BoxColourFor(int32_t modifiers) const noexcept;

    bool HandleMouse(const PointerInput& input) override;
    // Ends the drag too.
    bool YieldMouseFocus(const PointerInput& input) override;
    // The box while it is large, then the hover highlight.
    void DrawPassA() override;

    // Hands the event to the world's input mode: its commands are
    // acknowledged as one batch, then each is given feedback (until the last
    // feedback component answers that it showed some) and issued.
    void ApplyModeCommands(SimulationWorld& world, const PointerInput& input);
    // The active mode's cursor at the screen point for the command button
    // and the held modifiers; none while a large box is dragged.
    std::optional<std::string> CursorAt(Int2Pair screenPoint) const;
    // The scroll cursor of the world's viewport control while it scrolls
    // (it lies below this control), else CursorAt.
    std::optional<std::string> GetCursor(Int2Pair point) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool HandleInWorld(SimulationWorld& world, const PointerInput& input);
    bool HandlePrimaryUp(SimulationWorld& world, const PointerInput& input, bool force, bool commandStyle);
    void EndPress(const PointerInput& input);

    WorldRenderer* renderer_;
    ArgbColor boxColour_;
    ArgbColor boxColourAlt_;
    ArgbColor boxColourCtrl_;
    Int2Pair dragStart_;
    Int2Pair dragEnd_;
    bool dragging_ = false;
};

} // namespace Veltor::Common
