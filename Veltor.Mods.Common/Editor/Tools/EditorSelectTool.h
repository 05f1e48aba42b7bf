#pragma once

// The map editor's selection tool, the default tool of its world view: the
// tool in use whenever no brush is. With the left button it selects one
// placed entity by a click or a rectangle of cells by a drag, and drags an
// entity to move it (the selected one, or any with Shift held); the right
// button removes the entity under the pointer, unless it is the selected
// one, and the cell's resource. It shows what lies under the pointer as a
// hover tooltip. Every change, selecting included, is an undoable edit
// handed to the world's EditHistory.
//
// A selection is never changed in place: SetSelection installs a new
// record and tells SelectionChanged. Committed mouse selections and
// ClearSelection(true) also raise SelectionCommitted, which panels follow.
//
// Game thread only; only the event handler lists are swapped atomically.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorOutlineStyle.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelectToolState.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorTool.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor {
class SimulationWorld;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class EditHistory;
class EditorPlacedEntity;
class EditorWorldViewControl;
class MapEntityRegistry;
class MoveEntityAction;
class ResourceLayer;
struct EditorSelection;

class EditorSelectTool final : public EditorTool, public EditorSelectToolState {
public:
    // Content masks of DeleteSelectedArea (and the clipboard).
    static constexpr int32_t TilesMask = 1;
    static constexpr int32_t ResourcesMask = 2;
    static constexpr int32_t EntitiesMask = 4;
    // A left drag starts an area once the pointer is this far (squared
    // screen pixels) from the press.
    static constexpr int32_t DragThresholdSquared = 33;

    // Finds the registry, the history and the resource layer (optional) on
    // the world's own entity; NullReferenceError without registry or
    // history. The view and the renderer must outlive the tool.
    EditorSelectTool(EditorWorldViewControl& view, WorldRenderer& renderer);
    ~EditorSelectTool() override;

    EditorWorldViewControl& View() const noexcept { return *view_; }
    WorldRenderer& Renderer() const noexcept { return *renderer_; }
    MapEntityRegistry& Registry() const noexcept { return *registry_; }
    EditHistory& History() const noexcept { return *history_; }
    ResourceLayer* Resources() const noexcept { return resources_; }

    Event<>& SelectionChanged() noexcept { return selectionChanged_; }
    Event<>& SelectionCommitted() noexcept { return selectionCommitted_; }

    // Never null. The setter stores the record and nothing else.
    const std::shared_ptr<const EditorSelection>& Selection() const noexcept { return selection_; }
    void StoreSelection(std::shared_ptr<const EditorSelection> selection);
    // The area being dragged out, else the selection's.
    std::shared_ptr<const Veltor::CellRegion> CurrentArea() const;
    // Installs the record (nothing for the installed one itself), moves the
    // highlight to its entity and raises SelectionChanged.
    void SetSelection(std::shared_ptr<const EditorSelection> selection);
    // Clears a selection with content through the history; notify raises
    // SelectionCommitted. Nothing for an empty selection.
    void ClearSelection(bool notify);
    // Deletes the content of the selected area by the mask, through the
    // history; nothing without a selected area.
    void DeleteSelectedArea(int32_t mask);

    bool HandleMouse(const PointerInput& input) override;
    std::shared_ptr<DrawItemProducer> SecondItems() const override;

    // Orders the records under the pointer: the distance of the bounds'
    // top-left corner from the pointer (world pixels), then the height of
    // the centre. The smallest key is the hovered record.
    int64_t HoverKey(const EditorPlacedEntity& record) const;
    EditorPlacedEntity* Hovered() const noexcept { return hovered_; }
    bool Moving() const noexcept { return moving_; }

    const EditorOutlineStyle& OutlineStyle() const override { return style_; }
    const GridMap& Map() const override;
    std::shared_ptr<const Veltor::CellRegion> DraggedRegion() const override { return dragged_; }
    std::shared_ptr<const Veltor::CellRegion> SelectionRegion() const override;

private:
    void Hover(const PointerInput& input);
    void StartMove(const PointerInput& input);
    void DragArea(Int2Pair location);
    void ReleaseLeft();
    void ReleaseRight();
    void Commit(std::shared_ptr<const EditorSelection> selection);
    void HideTooltip();

    EditorWorldViewControl* view_;
    WorldRenderer* renderer_;
    SimulationWorld* world_;
    MapEntityRegistry* registry_;
    EditHistory* history_;
    ResourceLayer* resources_;
    EditorOutlineStyle style_;
    Event<> selectionChanged_;
    Event<> selectionCommitted_;
    std::shared_ptr<const EditorSelection> selection_;
    std::shared_ptr<const Veltor::CellRegion> dragged_;
    std::shared_ptr<MoveEntityAction> pendingMove_;
    std::optional<Int2Pair> dragStart_;
    std::optional<PackedCell> dragStartCell_;
    Int2Pair cursorWorld_;
    PackedCell cursorCell_;
    EditorPlacedEntity* hovered_ = nullptr;
    std::optional<std::string> hoveredResource_;
    bool moving_ = false;
};

} // namespace Veltor::Common
