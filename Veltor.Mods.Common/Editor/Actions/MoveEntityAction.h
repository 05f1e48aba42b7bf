#pragma once

// Moves a placed entity by dragging it. The record follows the pointer live
// while the user drags; the action is recorded when the drag ends, so its
// first run changes nothing, and redo and undo move the record between the
// cell the drag started on and the last cell it reached.

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"

#include <memory>
#include <string>

namespace Veltor {
class WorldRenderer;
}

namespace Veltor::Common {

class EditorPlacedEntity;
class MapEntityRegistry;

class MoveEntityAction final : public IUndoableEdit {
public:
    // grabOffset: screen pixels from the pointer to the centre of the cell
    // grabbed; cellOffset: from that cell to the record's cell. Registry
    // and renderer must outlive the action.
    MoveEntityAction(std::shared_ptr<EditorPlacedEntity> record, MapEntityRegistry& registry, WorldRenderer& renderer,
                     Int2Pair grabOffset, CellOffset cellOffset);

    // Moves the record to the cell under the pointer (screen pixels), kept
    // at the offsets it was grabbed with.
    void Follow(Int2Pair cursor);

    void Execute() override {}
    void Reapply() override;
    void Revert() override;
    const std::string& Description() const override { return description_; }

    // Whether Follow ran: a grab released where it was pressed moved nothing.
    bool Followed() const noexcept { return followed_; }
    PackedCell StartCell() const noexcept { return start_; }
    PackedCell TargetCell() const noexcept { return target_; }

private:
    std::string description_;
    std::shared_ptr<EditorPlacedEntity> record_;
    MapEntityRegistry* registry_;
    WorldRenderer* renderer_;
    Int2Pair grabOffset_;
    CellOffset cellOffset_;
    PackedCell start_;
    PackedCell target_;
    bool followed_ = false;
};

} // namespace Veltor::Common
