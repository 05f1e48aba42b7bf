#pragma once

// A contamination level per map cell, a component of the world's own
// entity. AddLevel raises a cell's level (never above the cap it is given,
// never lowering it) and postpones its next decay step; every world tick
// each cell counts down, and every UpdateInterval ticks loses DecayFactor
// per mille of its level (at least 1) until it is gone. The levels, in the
// order their cells were first contaminated, are the layer's whole state.
//
// Once per drawn frame the visual update brings the world's drawn copy of
// each changed cell that the viewer can see up to date (adding it, or
// removing it with the cell); a hidden cell keeps showing
// what it showed, and is brought up to date once it is in sight again.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayerConfig.h"
#include "Veltor.Mods.Yarv2/Effects/ContaminatedCell.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Yarv2 {

class CellContaminationLayer final : public Object,
                                     public TickingComponent,
                                     public RenderTickingComponent,
                                     public SyncedComponent {
public:
    // DivideByZeroError for the values the rules check refuses (a HalfLife
    // of 0 in modes 0 and 1, a MaxLevel of 1). The world and the
    // configuration must outlive the layer.
    CellContaminationLayer(SimulationWorld& world, const CellContaminationLayerConfig& config);

    const CellContaminationLayerConfig& Config() const noexcept { return *config_; }
    int32_t DecayFactor() const noexcept { return decayFactor_; }
    int32_t AlphaScale() const noexcept { return look_.AlphaScale; }

    // The cell's level capped at MaxLevel; 0 for a clean cell.
    int32_t LevelAt(PackedCell cell) const;
    // Makes the cell's entry when it has none, restarts its countdown, and
    // raises its level to min(level + amount, cap) unless that is lower.
    // True when the level rose.
    bool AddLevel(PackedCell cell, int32_t amount, int32_t cap);

    void Tick(SimEntity&) override { Tick(); }
    // One decay step of every cell whose countdown ran out.
    void Tick();
    void RenderTick(WorldDrawView&, SimEntity& entity) override { UpdateVisuals(entity); }
    // Brings the drawn copies of the changed, visible cells up to date in
    // the owner's world.
    void UpdateVisuals(SimEntity& owner);

    // The authoritative entry of a cell, or null.
    const ContaminatedCell* EntryAt(PackedCell cell) const;
    // The copy the world draws for a cell, or null.
    const ContaminatedCell* DrawnCopyAt(PackedCell cell) const;
    std::size_t CellCount() const noexcept { return cells_.Count(); }
    std::size_t DirtyCount() const noexcept { return dirty_.Count(); }
    // The cells in the order they were first contaminated.
    const OrderedMap<PackedCell, std::unique_ptr<ContaminatedCell>>& Cells() const noexcept { return cells_; }

    // Every cell's position in the order, level and countdown, folded.
    int32_t LevelsSyncValue() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Counts the entry down; true when it lost some of its level.
    bool DecayStep(ContaminatedCell& entry) const;

    SimulationWorld* world_;
    const CellContaminationLayerConfig* config_;
    ContaminationLook look_;
    int32_t decayFactor_;
    OrderedMap<PackedCell, std::unique_ptr<ContaminatedCell>> cells_;
    // The copies are owned by the world's effect list.
    OrderedMap<PackedCell, ContaminatedCell*> drawn_;
    // Used as an ordered set.
    OrderedMap<PackedCell, bool> dirty_;
};

} // namespace Veltor::Yarv2
