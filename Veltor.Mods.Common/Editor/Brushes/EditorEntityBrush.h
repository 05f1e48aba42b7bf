#pragma once

// The map editor's entity brush: places entities of one kind for one owner.
// An unregistered preview record of the kind follows the pointer (the
// centre of its footprint under the pointer) and is drawn like a placed
// entity; a left press files a copy of its definition as a new record, an
// undoable edit, where its whole footprint lies on the map (the cell under
// the press, whether or not a frame has drawn the preview there). Kinds that
// share cells stand on the first free slot of the cell, or on none when
// every slot is taken. An owner the kind does not allow gives way to the
// kind's first allowed owner. The right button's release hands the view
// back to the selection tool.

#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorTool.h"

#include <memory>

namespace Veltor {
class EntityDescriptor;
class SimulationWorld;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class EditHistory;
class EditorPlacedEntity;
class EditorWorldViewControl;
class MapEntityRegistry;

class EditorEntityBrush final : public EditorTool {
public:
    // NullReferenceError without a registry or a history on the world's own
    // entity; the record's errors pass out. The view, the kind and the
    // renderer must outlive the brush.
    EditorEntityBrush(EditorWorldViewControl& view, const EntityDescriptor& type, PlayerReference owner,
                      WorldRenderer& renderer);
    ~EditorEntityBrush() override;

    bool HandleMouse(const PointerInput& input) override;
    // The preview follows the cell under the last pointer position.
    void TickRender(WorldRenderer& renderer);
    void Update(WorldRenderer& renderer, SimEntity&) override { TickRender(renderer); }
    SharedRenderables Render(SimEntity&, WorldRenderer&) override;
    SharedRenderables RenderOverlay(SimEntity&, WorldRenderer&) override;

    // Whether the map's tile layer holds the cell.
    bool IsCellInMap(PackedCell cell) const;

    EditorPlacedEntity& Preview() const noexcept { return *preview_; }
    // The kind the brush places (its preview's).
    const EntityDescriptor& EntityType() const noexcept { return *type_; }
    PackedCell Cell() const noexcept { return cell_; }
    CellSlot Slot() const noexcept { return slot_; }
    bool UsesCellSlots() const noexcept { return usesCellSlots_; }
    Int3Offset CentreOffset() const noexcept { return centreOffset_; }

private:
    // The cell under the pointer less the centre offset.
    PackedCell CellUnderPointer(WorldRenderer& renderer) const;

    const EntityDescriptor* type_;
    std::shared_ptr<EditorPlacedEntity> preview_;
    SimulationWorld* world_;
    MapEntityRegistry* registry_;
    EditHistory* history_;
    EditorWorldViewControl* view_;
    Int3Offset centreOffset_;
    bool usesCellSlots_ = false;
    PackedCell cell_;
    CellSlot slot_ = 255;
};

} // namespace Veltor::Common
