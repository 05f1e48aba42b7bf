#pragma once

// An entity's work on a set of map cells (or on its own cell when it has no
// set): on each cell it spends uses from the ammunition pool its cell-target
// command names and places an entity of the command's placed type there, at
// the end of the frame, after the command's pre-placement wait. When the
// pool is empty and the descriptor names resupply hosts, it goes to the
// nearest reachable host first. A cell qualifies while the command can
// target it and no entity of the placed type stands on it; a cell that
// stops qualifying is passed over but stays in the set, and only a
// placement removes a cell. The set keeps its order: the first qualifying
// cell is the next one visited.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"
#include "Veltor.Mods.Common/Movement/Ground/RepeatCountdown.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {

class AmmoPool;
class CellTargetCommand;
class EntityMover;
class GroundMover;
class ReloadAtHostConfig;

class CellSetAction final : public EntityAction, public TargetLineSource {
public:
    using CellOperation = std::function<void(const SimEntity& entity, const CellSetAction& action,
                                             const GroundMover* mover, PackedCell cell)>;

    // NullReferenceError naming the entity when it has no CellTargetCommand.
    // No cells: the entity's cell, taken when the action first runs.
    CellSetAction(SimEntity& entity, std::optional<std::vector<PackedCell>> cells);

    const std::optional<std::vector<PackedCell>>& Cells() const noexcept { return cells_; }
    SimEntity* Host() const noexcept { return host_.lock().get(); }
    bool ResupplyQueued() const noexcept { return resupplyQueued_; }
    bool Arrived() const noexcept { return arrived_; }

    // The first cell of the set, in its order, that QueryCell accepts.
    std::optional<PackedCell> FindFirstMatch(const SimEntity& entity) const;
    // Whether the entity may place on the cell: its command can target the
    // cell and the cell index holds no entity of the placed type there.
    static bool QueryCell(const SimEntity& entity, PackedCell cell);
    // The operation once for every cell of the set (nothing without a set).
    static void ForEachCell(const CellSetAction& action, const SimEntity& entity, const CellOperation& operation);

    // The configured pool holds the uses; tells the placement listeners.
    bool CanPlace(SimEntity& entity);
    // Spends the uses, drops the entity's cell from the set and places at
    // the end of the frame, when the cell still qualifies then.
    bool Place(SimEntity& entity);

    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    AmmoPool* ConfiguredPool() const;
    bool PoolEmpty() const;
    bool QueueResupply(SimEntity& entity);
    void MoveToCell(SimEntity& entity, PackedCell cell, const SimEntity* ignored);
    bool PlaceAndWait(SimEntity& entity);

    CellTargetCommand* command_;
    std::vector<AmmoPool*> pools_;
    EntityMover* move_;
    ArgbColor resupplyLine_;
    const ReloadAtHostConfig* resupplyInfo_;
    RepeatCountdown retryHelper_;
    std::optional<std::vector<PackedCell>> cells_;
    std::weak_ptr<SimEntity> host_;
    bool resupplyQueued_ = false;
    bool arrived_ = false;
};

} // namespace Veltor::Common
