/*
 * Turns pointer events over the world into selections and commands, and draws the drag box.
 * HandleMouse stores the pointer's world position in dragEnd_, then HandleInWorld chooses by the
 * world's input mode: a selection mode gets the press, drag and release handling, while for
 * another mode the event goes to ApplyModeCommands. dragStart_, dragEnd_ and dragging_ carry a
 * press from event to event and into DrawPassA and CursorAt. The world entity must hold a
 * SelectionSet, or drawing and selecting throw.
 */
#include "Veltor.Mods.Common/UI/WorldView/WorldDragControl.h"

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/ShapeDrawer.h"
#include "Veltor.Game/Graphics/Rendering/WorldDrawView.h"
#include "Veltor.Game/Input/CurrentModifiers.h"
#include "Veltor.Game/Presentation/EntityIndex.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityPhraseHelpers.h"
#include "Veltor.Game/Simulation/Entities/SelectionPriority.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/InputModes/SelectionQueries.h"
#include "Veltor.Mods.Common/UI/WorldView/WorldViewportControl.h"
#include "Veltor.Mods.Common/World/CommandTargetFlash.h"
#include "Veltor.Mods.Common/World/ForcedModifierInputMode.h"
#include "Veltor.Mods.Common/World/Selectable.h"
#include "Veltor.Mods.Common/World/SelectionCommandInputMode.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"
#include "Veltor.Mods.Common/World/WorldScreenIndex.h"

#include <algorithm>
#include <vector>

namespace Veltor::Common {

namespace drag_control_detail {

// A missing key gives -1, which as an unsigned word is 0xFFFFFFFF, opaque white. The value is set
// again after a failed lookup so that the fallback does not depend on what TryGet left in it.
ArgbColor BoxColourValue(std::string_view key) {
    int32_t value = -1;
    if (!UiValueTable::TryGet(key, value)) value = -1;
    return ArgbColor(static_cast<uint32_t>(value));
}

SelectionSet& RequireSelection(const SimulationWorld& world) {
    SimEntity* worldEntity = world.WorldEntity();
    SelectionSet* selection = worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<SelectionSet>();
    if (selection == nullptr) throw NullReferenceError("The world keeps no selection for the drag control.");
    return *selection;
}

// The drag points are kept in world pixels, so they are turned into screen points at each draw and
// the box stays on the same ground when the view scrolls.
Float3Vector ScreenCorner(const Viewport& view, Int2Pair worldPixel) {
    const Int2Pair screen = view.WorldToScreenScaled(worldPixel);
    return {static_cast<float>(screen.X), static_cast<float>(screen.Y), 0.0f};
}

} // namespace drag_control_detail

namespace drag = drag_control_detail;

WorldDragControl::WorldDragControl(WorldRenderer& renderer)
    : renderer_(&renderer), boxColour_(drag::BoxColourValue(BoxColourKey)),
      boxColourAlt_(drag::BoxColourValue(BoxColourAltKey)), boxColourCtrl_(drag::BoxColourValue(BoxColourCtrlKey)) {
    // The default drawing is a replaceable function; whatever replaces it gets screen corners, and
    // topLeft is really the point where the drag began, which may lie below or right of the other.
    DrawBox = [](Float3Vector topLeft, Float3Vector bottomRight, ArgbColor colour) {
        WorldDrawView::Renderer().ScreenShapeDrawer().DrawRect(topLeft, bottomRight, 1.0f, colour);
    };
}

// Masking first keeps other modifiers, such as Shift, from spoiling the comparison. Masked bits
// that equal neither Alt alone nor Ctrl alone give the plain colour.
ArgbColor WorldDragControl::BoxColourFor(int32_t modifiers) const noexcept {
    const int32_t held = modifiers & 6;
    if (held == static_cast<int32_t>(ModifierKeys::Alt)) return boxColourAlt_;
    if (held == static_cast<int32_t>(ModifierKeys::Ctrl)) return boxColourCtrl_;
    return boxColour_;
}

// Separates a drag from a click. The distance is in world pixels and must exceed the threshold:
// with a threshold of 24, a drag of exactly 24 still counts as a click.
bool WorldDragControl::IsDragBoxLarge() const {
    if (!dragging_) return false;
    return (dragEnd_ - dragStart_).Length() > renderer_->World().GameSettingsSection().SelectionDragThreshold;
}

void WorldDragControl::EndPress(const PointerInput& input) {
    dragging_ = false;
    WidgetNode::YieldMouseFocus(input);
}

// Clears the drag also when the focus is given up from outside EndPress, so that no box stays
// behind without a press.
bool WorldDragControl::YieldMouseFocus(const PointerInput& input) {
    dragging_ = false;
    return WidgetNode::YieldMouseFocus(input);
}

bool WorldDragControl::HandleMouse(const PointerInput& input) {
    SimulationWorld& world = renderer_->World();
    // Updated on each event, moves included, and before the dispatch, because the handlers and the
    // hover marking in DrawPassA read the pointer's place from here.
    dragEnd_ = renderer_->Viewport().ScreenToWorldScaled(input.Position);
    // A mode that ends itself in this call stays alive until it returns.
    SimulationWorld::InputModeHold hold(world);
    return UnsyncedRegion::Run(&world, [&] { return HandleInWorld(world, input); });
}

bool WorldDragControl::HandleInWorld(SimulationWorld& world, const PointerInput& input) {
    auto* mode = TypeCast<SelectionCommandInputMode>(world.InputMode());
    // A mode that does not select gets the event whatever its kind or button, and any press under
    // way ends, so no drag outlives a change of mode.
    if (mode == nullptr) {
        ApplyModeCommands(world, input);
        EndPress(input);
        return true;
    }
    // A taken pointer ends the press without selecting.
    if (input.Kind == PointerEventKind::Cancel) {
        EndPress(input);
        return true;
    }
    const auto* forced = TypeCast<ForcedModifierInputMode>(mode);
    const bool force = forced != nullptr && forced->ForceFlagWithCtrl();
    const bool commandStyle = world.GameSettingsSection().SwapMouseButtons;

    if (input.Buttons == PointerButtons::Left) {
        if (input.Kind == PointerEventKind::Down) {
            // Without the focus no drag begins, and the event is left unhandled.
            if (!TakeMouseFocus(input)) return false;
            // Both corners start at the same point, so the box has no size until the pointer
            // moves.
            dragStart_ = dragEnd_;
            dragging_ = true;
            return true;
        }
        if (input.Kind != PointerEventKind::Up) return true;
        return HandlePrimaryUp(world, input, force, commandStyle);
    }
    // A right release during a large drag issues nothing, so it cannot send a command while the
    // player draws a box.
    if (input.Buttons == PointerButtons::Right && input.Kind == PointerEventKind::Up && !IsDragBoxLarge()) {
        // With swapped buttons the right button deselects. Clearing comes first, so the mode works
        // out its commands with the selection already empty.
        if (commandStyle) drag::RequireSelection(world).Clear();
        ApplyModeCommands(world, input);
        return true;
    }
    return true;
}

// Decides what a left release means, in this order: leave a forced mode, give a command, select by
// class on a repeated tap, or select by box or click. The first two return early; the others share
// the ending below.
bool WorldDragControl::HandlePrimaryUp(SimulationWorld& world, const PointerInput& input, bool force,
                                       bool commandStyle) {
    const bool large = IsDragBoxLarge();
    if (force && !commandStyle && !large) {
        CommandInputMode::CancelWorldInputMode(world);
        EndPress(input);
        return true;
    }
    SelectionSet& selection = drag::RequireSelection(world);
    // Read before anything can end the mode.
    auto* mode = TypeCast<SelectionCommandInputMode>(world.InputMode());
    // With swapped buttons a left click commands only if something is selected and the mode claims
    // the click. A second tap is kept for selecting by class, unless the mode is forced.
    if (commandStyle && HasMouseFocus() && !large && selection.SelectionSize() > 0 && (force || input.TapCount < 2) &&
        mode->InputOverridesSelection(world, dragEnd_, input)) {
        ApplyModeCommands(world, input);
        EndPress(input);
        return true;
    }

    const int32_t modifiers = static_cast<int32_t>(input.Modifiers);
    if (input.TapCount > 1) {
        const EntityIndex* index = WorldScreenIndex(world);
        if (index == nullptr) throw NullReferenceError("No presenter shows the world the drag control selects in.");
        std::vector<EntityAtPoint> candidates;
        for (const EntityPolygonEntry& entry : index->ShapesAt(dragEnd_))
            candidates.push_back({entry.Entity, entry.Polygon});
        // The highest ranked entity under the pointer sets the class. With no candidates the
        // ranking is skipped, as its first element is read without a check.
        SimEntity* top = candidates.empty() ? nullptr : RankEntitiesAtPoint(candidates, dragEnd_, modifiers)[0].Entity;
        const std::vector<ParticipantObject*> viewed = SelectionQueries::ViewedParticipants(world);
        const Selectable* selectable = top == nullptr ? nullptr : top->GetOrDefault<Selectable>();
        // Only an entity owned by a viewed participant spreads the selection; a repeated tap on
        // anything else leaves the selection as it is.
        if (selectable != nullptr && std::find(viewed.begin(), viewed.end(), top->Owner()) != viewed.end()) {
            const SelectionQueries::ClassSet classes{selectable->SelectionClass()};
            selection.Combine(world, SelectionQueries::InViewport(world, *renderer_, &classes, viewed), true, false);
        }
    } else if (dragging_ && (mode->SelectsOnPrimaryClick() || large)) {
        selection.Combine(world, SelectionQueries::InDragBox(world, dragStart_, dragEnd_, modifiers),
                          (modifiers & static_cast<int32_t>(ModifierKeys::Shift)) != 0, dragStart_ == dragEnd_);
    }
    // A command-bar mode ends with the release, back to a fresh default mode.
    if (!force) CommandInputMode::CancelWorldInputMode(world);
    EndPress(input);
    return true;
}

void WorldDragControl::ApplyModeCommands(SimulationWorld& world, const PointerInput& input) {
    auto* mode = TypeCast<CommandInputMode>(world.InputMode());
    if (mode == nullptr) return;
    const Viewport& view = renderer_->Viewport();
    const PackedCell cell = view.ViewToWorld(input.Position);
    const Int2Pair point = view.ScreenToWorldScaled(input.Position);

    std::vector<CommandRecord> commands;
    // All commands are gathered before the first is issued, so issuing one cannot disturb the mode
    // while it is still producing others.
    for (const CommandRecord& command : mode->Order(world, cell, point, input)) commands.push_back(command);
    std::vector<const CommandRecord*> batch;
    batch.reserve(commands.size());
    // The batch points into commands, which must not grow from here on, or the pointers would
    // dangle.
    for (const CommandRecord& command : commands) batch.push_back(&command);
    EntityPhraseHelpers::PlayForOrders(batch);

    bool fed = false;
    SimEntity* worldEntity = world.WorldEntity();
    for (const CommandRecord& command : commands) {
        // Silent commands show no flash but are issued like the others. The flash goes to the
        // second target where there is one.
        if (!fed && !command.Silent() && worldEntity != nullptr) {
            const CommandTarget& feedbackTarget =
                command.SecondTarget().Kind() != TargetKind::None ? command.SecondTarget() : command.Target();
            for (const CommandTargetFlash& flash : worldEntity->All<CommandTargetFlash>())
                fed = flash.ShowFor(world, command.Name(), feedbackTarget);
        }
        world.IssueCommand(command);
    }
}

// A cursor from an active scrolling control comes before the mode's own.
std::optional<std::string> WorldDragControl::GetCursor(Int2Pair point) const {
    if (const WorldViewportControl* scrolling = WorldViewportControl::ActiveControl())
        if (std::optional<std::string> cursor = scrolling->Cursor()) return cursor;
    return CursorAt(point);
}

std::optional<std::string> WorldDragControl::CursorAt(Int2Pair screenPoint) const {
    SimulationWorld& world = renderer_->World();
    SimulationWorld::InputModeHold hold(world);
    return UnsyncedRegion::Run(&world, [&]() -> std::optional<std::string> {
        if (IsDragBoxLarge()) return std::nullopt;
        auto* mode = TypeCast<CommandInputMode>(world.InputMode());
        if (mode == nullptr) return std::nullopt;
        const Viewport& view = renderer_->Viewport();
        // The mode is asked with a made-up press of the command button, so the cursor shows what
        // such a press would do here with the modifiers held now.
        PointerInput input;
        input.Kind = PointerEventKind::Down;
        input.Buttons = static_cast<PointerButtons>(world.GameSettingsSection().CommandButton());
        input.Position = screenPoint;
        input.Modifiers = CurrentModifiers();
        return mode->CursorAt(world, view.ViewToWorld(screenPoint), view.ScreenToWorldScaled(screenPoint), input);
    });
}

void WorldDragControl::DrawPassA() {
    SimulationWorld& world = renderer_->World();
    const int32_t held = static_cast<int32_t>(CurrentModifiers());
    UnsyncedRegion::Run(&world, [&] {
        std::vector<SimEntity*> hover;
        if (IsDragBoxLarge()) {
            const Viewport& view = renderer_->Viewport();
            DrawBox(drag::ScreenCorner(view, dragStart_), drag::ScreenCorner(view, dragEnd_), BoxColourFor(held));
            hover = SelectionQueries::InDragBox(world, dragStart_, dragEnd_, held);
        } else {
            // Without a large drag the box shrinks to the pointer's point, which marks what lies
            // under it.
            hover = SelectionQueries::InDragBox(world, dragEnd_, dragEnd_, held);
        }
        // Called with an empty list too, so that marks from the previous draw do not linger.
        drag::RequireSelection(world).SetMarkedEntities(hover);
    });
}

namespace {

std::unique_ptr<WorldDragControl> MakeWorldDragControl(WorldRenderer& renderer) {
    return std::make_unique<WorldDragControl>(renderer);
}

} // namespace

const TypeInfo& WorldDragControl::StaticType() {
    // The widget is built by name from the presenter argument, which the constructor takes by
    // reference and does not own.
    static const TypeInfo& info = TypeInfo::Describe<WorldDragControl>("WorldDragControl")
                                      .Base<WidgetNode>()
                                      .Constructor({RendererArgument}, &MakeWorldDragControl);
    return info;
}

} // namespace Veltor::Common
