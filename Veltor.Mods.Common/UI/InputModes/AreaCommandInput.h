#pragma once

// The input mode of the area command: opened when an entity of the local
// player issues the start-area command of its CellTargetCommand (see
// Begin), it holds the entities that take part (every one
// whose start-area command came while it was current), the start cell and
// whether the area command is queued. While it is current it draws a tile
// on every cell from the start cell to the cell under the pointer: the
// valid tile where the work could go, the marked tile on cells the world's
// AreaCellMarks marks, the invalid tile elsewhere. The acting button issues
// one area command for all of them at the clicked cell; the other button
// leaves the mode. The game settings' SwapMouseButtons decides which is
// which: unswapped the first button leaves and the second acts.

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/World/CommandInputMode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class SpriteFrame;
}

namespace Veltor::Common {

class CellTargetCommand;

class AreaCommandInput final : public CommandInputMode {
public:
    static constexpr int32_t TileDepthOffset = -511;
    enum class Tile { Valid, Marked, Invalid };

    // NullReferenceError naming the entity when it has no CellTargetCommand.
    AreaCommandInput(SimEntity& entity, PackedCell startCell, bool queued);

    // The interface's answer to a start-area record that the entity issued
    // (CellTargetCommand::BeginBand): the entity joins the current area
    // input, or one opens at the record's cell. Only outside the synchronised
    // simulation; ArgumentError for a record without a cell.
    static void Begin(SimulationWorld& world, SimEntity& entity, const CommandRecord& start);

    // Each entity once, in the order they joined.
    void AddEntity(SimEntity& entity);
    const std::vector<std::weak_ptr<SimEntity>>& Entities() const noexcept { return entities_; }
    const CellTargetCommand& Command() const noexcept { return *command_; }
    PackedCell StartCell() const noexcept { return startCell_; }
    bool Queued() const noexcept { return queued_; }
    const std::string& Cursor() const noexcept { return cursor_; }

    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    // Drops the entities that can no longer take part; with none left the
    // mode ends.
    void Tick(SimulationWorld& world) override;
    // The configured cursor; the cell is kept as the end of the drawn tiles.
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;
    // Invalid off the map and on cells the local player has not explored;
    // Marked where the world's AreaCellMarks marks the cell; Invalid where
    // the entity's work could not place or its ground mover not stay; else
    // Valid.
    static Tile TileAt(const SimulationWorld& world, const SimEntity& entity, PackedCell cell);
    // The tiles from the start cell to the cell, in the command's line order.
    std::vector<SpriteDrawItem> RenderTiles(const SimulationWorld& world, PackedCell pointerCell) const;
    // The tiles up to the cell the pointer was last seen over.
    std::shared_ptr<DrawItemProducer> WorldRenderables(SimulationWorld& world) const override;
    bool ClicksGiveOrders() const override { return true; }
    bool DragSelects() const override { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool StillTakesPart(const SimulationWorld& world, const SimEntity& entity) const;

    std::vector<std::weak_ptr<SimEntity>> entities_;
    const CellTargetCommand* command_;
    std::shared_ptr<const SpriteFrame> validSprite_;
    std::shared_ptr<const SpriteFrame> altSprite_;
    std::shared_ptr<const SpriteFrame> invalidSprite_;
    std::string cursor_;
    // Read from the valid tile's sequence.
    float tileScale_ = 1.0F;
    float tileAlpha_ = 1.0F;
    int32_t tileTintFlags_ = 0;
    PackedCell startCell_;
    bool queued_;
    std::optional<PackedCell> pointerCell_;
};

} // namespace Veltor::Common
