/*
 * Turns pointer input over the map into selections, entity moves and removals, each recorded in
 * the edit history. HandleMouse first lets Hover refresh the cursor cell and whatever lies under
 * it, then starts, continues or ends a move or an area drag from that state. A new selection goes
 * through Commit, which installs it and adds the undo record. SetSelection raises the changed
 * event at each replacement, while the committed event follows finished user selections and clears
 * that ask for it.
 */
#include "Veltor.Mods.Common/Editor/Layers/EditedResourceLayer.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelectTool.h"

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Editor/Actions/ClearAreaAction.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelection.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"
#include "Veltor.Mods.Common/Editor/Actions/MoveEntityAction.h"
#include "Veltor.Mods.Common/Editor/Actions/RemoveEntityAction.h"
#include "Veltor.Mods.Common/Editor/Actions/RemoveResourceAction.h"
#include "Veltor.Mods.Common/Editor/Actions/SelectionChangeAction.h"
#include "Veltor.Mods.Common/Editor/Tools/SelectionOutlineItems.h"

#include <algorithm>
#include <utility>

namespace Veltor::Common {

namespace {

// A missing world entity and a missing part end in the same error, so the pointers the constructor
// takes from here are never null.
template <class T>
T& SelectToolPart(SimulationWorld& world, const char* what) {
    SimEntity* entity = world.WorldEntity();
    T* part = entity != nullptr ? entity->GetOrDefault<T>() : nullptr;
    if (part == nullptr)
        throw NullReferenceError(fmt::format("The editor's selection tool needs {} on the world's own entity.", what));
    return *part;
}

ResourceLayer* SelectToolResources(SimulationWorld& world) { return EditedResourceLayer(world); }

EditorOutlineStyle SelectToolStyle(const EditorWorldViewControl& view, const GridMap& map) {
    return EditorOutlineStyle::ForView(view, map.GridTypeValue());
}

// Checked once, during construction; Map() later dereferences the world's map without a test.
const GridMap& SelectToolMap(const SimulationWorld& world) {
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The editor's selection tool needs a world with a map.");
    return *map;
}

} // namespace

// The lookups read world_, so it must be declared ahead of the members they fill. resources_ may
// be null and is tested before use. selection_ starts as an empty record, never as null. The style
// copies the view's colours as they are now.
EditorSelectTool::EditorSelectTool(EditorWorldViewControl& view, WorldRenderer& renderer)
    : view_(&view), renderer_(&renderer), world_(&renderer.World()),
      registry_(&SelectToolPart<MapEntityRegistry>(*world_, "a MapEntityRegistry")),
      history_(&SelectToolPart<EditHistory>(*world_, "an EditHistory")), resources_(SelectToolResources(*world_)),
      style_(SelectToolStyle(view, SelectToolMap(*world_))), selection_(std::make_shared<const EditorSelection>()) {}

EditorSelectTool::~EditorSelectTool() = default;

const GridMap& EditorSelectTool::Map() const { return *world_->Map(); }

std::shared_ptr<const CellRegion> EditorSelectTool::SelectionRegion() const { return selection_->Area; }

// Swaps the record only: no entity's selected flag changes and no event is raised. Null is refused
// because the other methods dereference selection_ unchecked.
void EditorSelectTool::StoreSelection(std::shared_ptr<const EditorSelection> selection) {
    if (selection == nullptr) throw ArgumentNullError("selection");
    selection_ = std::move(selection);
}

// An area still being dragged takes precedence over the selected one; the result is null when
// there is neither.
std::shared_ptr<const CellRegion> EditorSelectTool::CurrentArea() const {
    return dragged_ != nullptr ? dragged_ : selection_->Area;
}

void EditorSelectTool::SetSelection(std::shared_ptr<const EditorSelection> selection) {
    if (selection == nullptr) throw ArgumentNullError("selection");
    // Compares pointers, not contents: an equal record in another object still goes through the
    // whole change.
    if (selection == selection_) return;
    // The old entity is unmarked before the new one is marked, so an entity named by both records
    // ends up selected.
    if (selection_->Entity != nullptr) selection_->Entity->SetSelected(false);
    selection_ = std::move(selection);
    if (selection_->Entity != nullptr) selection_->Entity->SetSelected(true);
    selectionChanged_.Raise();
}

void EditorSelectTool::Commit(std::shared_ptr<const EditorSelection> selection) {
    // The record replaced is kept by value: undo installs a copy of it.
    const EditorSelection previous = *selection_;
    // Passes a copy of the pointer, as the next line still needs it. A null selection throws here,
    // before anything reaches the history.
    SetSelection(selection);
    history_->Add(std::make_shared<SelectionChangeAction>(*this, std::move(selection), previous));
}

void EditorSelectTool::ClearSelection(bool notify) {
    // Clearing an empty selection adds no undo record and raises no event.
    if (!selection_->HasContent()) return;
    Commit(std::make_shared<const EditorSelection>());
    if (notify) selectionCommitted_.Raise();
}

void EditorSelectTool::DeleteSelectedArea(int32_t mask) {
    // Applies to an area only; a selected entity is left alone.
    if (selection_->Area == nullptr) return;
    history_->Add(std::make_shared<ClearAreaAction>(*world_->Map(), mask, *selection_->Area, resources_, *registry_));
}

// Orders entities by distance from the cursor to their bounds' corner, then by Z, with the smaller
// key winning. Distance 5 and Z 100 give 5 * 4294967296 + 100 = 21474836580, so with a 32-bit Z
// one unit of distance outweighs any difference in height. cursorWorld_ must be current.
int64_t EditorSelectTool::HoverKey(const EditorPlacedEntity& record) const {
    const IntRect bounds = record.Bounds();
    const int64_t distance = (Int2Pair(bounds.X, bounds.Y) - cursorWorld_).Length();
    return distance * (int64_t{1} << 32) + int64_t{record.CenterPosition().Z};
}

void EditorSelectTool::HideTooltip() { view_->SetHoverTooltipText(std::nullopt); }

void EditorSelectTool::Hover(const PointerInput& input) {
    const Viewport& viewport = renderer_->Viewport();
    cursorWorld_ = viewport.ScreenToWorldScaled(input.Position);
    cursorCell_ = viewport.ViewToWorld(input.Position);
    hovered_ = nullptr;
    int64_t best = 0;
    for (EditorPlacedEntity* record : registry_->RecordsAtScreenPoint(cursorWorld_)) {
        const int64_t key = HoverKey(*record);
        // The null test lets the first record in whatever its key is, so the initial 0 is never
        // compared. The strict comparison keeps the earlier of two equal records.
        if (hovered_ == nullptr || key < best) {
            hovered_ = record;
            best = key;
        }
    }
    hoveredResource_.reset();
    if (resources_ != nullptr) {
        ResourceCellContents contents = resources_->ContentsAt(cursorCell_);
        if (!contents.Type.empty()) hoveredResource_ = std::move(contents.Type);
    }
    // An entity's description takes precedence over the resource beneath it; with neither, the
    // empty optional clears the tooltip.
    if (hovered_ != nullptr)
        view_->SetHoverTooltipText(hovered_->Describe());
    else
        view_->SetHoverTooltipText(hoveredResource_);
}

// hovered_ must not be null. The action gets two offsets: from the pointer to the cell's centre on
// screen, and from the pointer's cell to the entity's. An entity at 10,10 grabbed over cell 11,10
// has the cell offset -1,0.
void EditorSelectTool::StartMove(const PointerInput& input) {
    HideTooltip();
    const GridMap& map = Map();
    const Int2Pair centre =
        renderer_->Viewport().WorldToScreenScaled(renderer_->ScreenPixelPosition(map.CellCentre(cursorCell_)));
    pendingMove_ = std::make_shared<MoveEntityAction>(registry_->Shared(*hovered_), *registry_, *renderer_,
                                                      centre - input.Position, hovered_->Cell() - cursorCell_);
    moving_ = true;
}

void EditorSelectTool::DragArea(Int2Pair location) {
    if (!dragStart_) return;
    // The threshold tells a click from a drag and counts only until a region exists; moving back
    // towards the start then shrinks the region but does not cancel it.
    if (dragged_ == nullptr && (location - *dragStart_).LengthSquared() < DragThresholdSquared) return;
    // The start cell is fixed once, so scrolling the view later in the drag does not shift the
    // anchor.
    if (!dragStartCell_) dragStartCell_ = renderer_->Viewport().ViewToWorld(*dragStart_);
    const PackedCell a = *dragStartCell_;
    const PackedCell b = cursorCell_;
    // Sorting the coordinates lets a drag run in any direction: from 7,2 to 3,5 gives the corners
    // 3,2 and 7,5.
    dragged_ = std::make_shared<const CellRegion>(Map().GridTypeValue(),
                                                  PackedCell(std::min(a.X(), b.X()), std::min(a.Y(), b.Y()), 0),
                                                  PackedCell(std::max(a.X(), b.X()), std::max(a.Y(), b.Y()), 0));
}

// Ends one of three things, in this order: a move, an area drag or a plain click. A move returns
// early, so letting go of an entity never changes the selection.
void EditorSelectTool::ReleaseLeft() {
    HideTooltip();
    if (moving_) {
        moving_ = false;
        std::shared_ptr<MoveEntityAction> move = std::move(pendingMove_);
        // A click on the selected entity grabs it without moving it: nothing to record.
        if (move->Followed()) history_->Add(std::move(move));
        return;
    }
    dragStart_.reset();
    dragStartCell_.reset();
    if (dragged_ != nullptr) {
        auto selection = std::make_shared<const EditorSelection>(EditorSelection{std::move(dragged_), nullptr});
        // Must be empty before the commit, so that CurrentArea answers with the selection and the
        // next click is not taken for a drag.
        dragged_.reset();
        Commit(std::move(selection));
        // Raised after Commit, so listeners find the new selection and its undo record in place.
        selectionCommitted_.Raise();
        return;
    }
    if (hovered_ == nullptr) {
        ClearSelection(true);
        return;
    }
    if (hovered_ == selection_->Entity.get()) return;
    Commit(std::make_shared<const EditorSelection>(EditorSelection{nullptr, registry_->Shared(*hovered_)}));
    selectionCommitted_.Raise();
}

void EditorSelectTool::ReleaseRight() {
    HideTooltip();
    // The selected entity is spared, and nothing is removed while one is being moved. The resource
    // test below is separate, so one click can add two undo records.
    if (hovered_ != nullptr && hovered_ != selection_->Entity.get() && !moving_)
        history_->Add(std::make_shared<RemoveEntityAction>(*registry_, registry_->Shared(*hovered_)));
    if (hoveredResource_ && resources_ != nullptr)
        history_->Add(std::make_shared<RemoveResourceAction>(*resources_, cursorCell_, *hoveredResource_));
}

bool EditorSelectTool::HandleMouse(const PointerInput& input) {
    const PointerEventKind kind = input.Kind;
    const bool left = input.Buttons == PointerButtons::Left;
    const bool right = input.Buttons == PointerButtons::Right;
    // Buttons are compared for equality, so a combination counts as neither. Input turned away
    // here leaves the hover state as it was.
    if (!left && !right && kind != PointerEventKind::Move && kind != PointerEventKind::Scroll) return false;
    // Has to run before the switch, whose branches rely on the hovered entity and the cursor cell.
    Hover(input);
    const bool shift = (static_cast<int32_t>(input.Modifiers) & static_cast<int32_t>(ModifierKeys::Shift)) != 0;
    switch (kind) {
    case PointerEventKind::Down:
        if (!left) return true;
        // Shift grabs whichever entity is hovered; without it only the selected one moves, and a
        // press on another begins a possible click or drag.
        if (hovered_ != nullptr && (shift || hovered_ == selection_->Entity.get())) {
            StartMove(input);
            return false;
        }
        if (!dragStart_) dragStart_ = input.Position;
        return true;
    case PointerEventKind::Move:
        if (left && moving_) {
            HideTooltip();
            pendingMove_->Follow(input.Position);
            return false;
        }
        // Without an earlier press there is no start point, and DragArea returns at once.
        DragArea(input.Position);
        return false;
    case PointerEventKind::Up:
        if (left) {
            // Read before ReleaseLeft, which clears the flag; the end of a move returns false,
            // like its start.
            const bool wasMoving = moving_;
            ReleaseLeft();
            return !wasMoving;
        }
        ReleaseRight();
        return true;
    default: return true;
    }
}

std::shared_ptr<DrawItemProducer> EditorSelectTool::SecondItems() const {
    return std::make_shared<SelectionOutlineItems>(*this);
}

} // namespace Veltor::Common
