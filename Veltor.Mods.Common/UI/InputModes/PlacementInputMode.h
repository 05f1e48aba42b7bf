#pragma once

// The input mode of placing a finished structure of a production queue on
// the map. The footprint follows the pointer, each of its cells drawn as
// acceptable or not; the cycle key steps through the structure's forms
// (its own descriptor first, then its alternative forms); a primary press
// sends the placement command, a secondary release ends the mode.
//
// A press that cannot place gives the reason instead: a plug whose cell
// holds no host tells the owner that the placement was refused; a footprint
// that does not fit sends the owner's idle units standing on it aside. The
// mode stays in both cases. It ends after a placement command, on a
// secondary release, once the item no longer waits in its queue, and once
// the producing entity has left the world (it is held weakly: the world may
// let it go between two ticks of the mode).
//
// The command: the placement name (see PlacementCommandComponent), the
// owner's participant entity as the subject, the cell as the target, the
// item's name as the text, the producer's ID as the extra data and the form
// in bits 20 and up of the extra cell; silent, so that the pointer input
// gives no feedback of its own.
//
// Outside the synchronised simulation: only IssueCommand reaches the world.

#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Mods.Common/Drawing/Previews/FootprintPreview.h"
#include "Veltor.Mods.Common/Production/HeldProductionQueue.h"
#include "Veltor.Mods.Common/World/CommandInputMode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class WorldRenderer;
}

namespace Veltor::Common {

class PlacementVariant;
class PlugConfig;
class ProductionItem;
class ProductionQueue;

class PlacementInputMode final : public CommandInputMode {
public:
    static constexpr std::string_view CursorKey = "PlacementCursor";
    static constexpr std::string_view FallbackCursor = "default";
    // The key binding that steps to the next form.
    static constexpr std::string_view CycleFormBinding = "PlacementCycleForm";
    // What a refused plug placement tells its owner.
    static constexpr std::string_view RefusedNotification = "BuildingCannotPlace";
    static constexpr std::string_view RefusedText = "placement-refused";
    // Cell states of the preview.
    static constexpr int32_t AcceptedCell = 1;
    static constexpr int32_t RefusedCell = 2;
    static constexpr int32_t AcceptedChainCell = 5;
    static constexpr int32_t RefusedChainCell = 6;
    static constexpr int32_t VariantShift = 20;

    // With the left-button command style set, the world's selection is
    // cleared. ContentError when the item names no descriptor or a form is
    // refused (PlacementVariant). The renderer must outlive the mode; the
    // queue need not.
    PlacementInputMode(ProductionQueue& queue, std::string itemName, WorldRenderer& renderer);
    ~PlacementInputMode() override;

    const std::string& Cursor() const noexcept { return cursor_; }
    const std::string& ItemName() const noexcept { return itemName_; }
    // The producing queue while its entity is in the world; null after.
    ProductionQueue* Queue() const noexcept { return queue_.Get(); }
    const std::vector<std::unique_ptr<PlacementVariant>>& Variants() const noexcept { return variants_; }
    int32_t VariantIndex() const noexcept { return variantIndex_; }
    const PlacementVariant& CurrentVariant() const { return *variants_[static_cast<std::size_t>(variantIndex_)]; }

    static constexpr int32_t CellState(bool acceptable, bool chain) noexcept {
        return chain ? (acceptable ? AcceptedChainCell : RefusedChainCell) : (acceptable ? AcceptedCell : RefusedCell);
    }
    // The cell under the pointer, moved by the preview's screen offset so
    // that the footprint sits under it; asked afresh at every use.
    PackedCell TopLeftCell() const;
    // Some entity at the cell has a host that takes the plug.
    bool CarrierAcceptsAt(PackedCell cell, const PlugConfig& plug) const;
    // The commands that clear the current form's footprint at the cell of
    // the owner's idle units.
    Generator<CommandRecord> FootprintCells(PackedCell cell) const;
    // False only for a finished item of the structure being placed.
    bool IsOtherItem(const ProductionItem& item) const;
    // What one pointer event places: the placement command, the clearing
    // commands of a refused footprint, or nothing. Ends the mode after a
    // placement command and on a secondary release (the mode is gone then).
    std::vector<CommandRecord> PlacementCommands(const PointerInput& input);
    // The state of every cell the current form shows at the cell.
    // NotSupportedError for a carrier or chain form that covers more than
    // one cell.
    FootprintPreview::CellFlags CellStates(PackedCell cell) const;

    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;
    // Ends the mode once the producer has left the world or the item no
    // longer waits, else ticks the previews.
    void Tick(SimulationWorld& world) override;
    bool HandleKey(SimulationWorld& world, const KeyboardInput& input) override;
    std::shared_ptr<DrawItemProducer> WorldRenderables(SimulationWorld& world) const override;
    bool ClicksGiveOrders() const override { return true; }
    bool DragSelects() const override { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimulationWorld& World() const;
    ParticipantObject* Owner() const;
    bool OwnerMayPlace(const PlacementVariant& variant, PackedCell cell) const;
    bool CellFree(const PlacementVariant& variant, PackedCell cell) const;

    std::string cursor_;
    std::string itemName_;
    SimulationWorld* world_;
    HeldProductionQueue queue_;
    WorldRenderer* renderer_;
    KeyChordRef cycleKey_;
    std::vector<std::unique_ptr<PlacementVariant>> variants_;
    int32_t variantIndex_ = 0;
};

} // namespace Veltor::Common
