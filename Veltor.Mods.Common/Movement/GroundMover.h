#pragma once

// Where a ground entity stands: the cells and sub-cell slots it occupies
// (from and to, equal while it stands), its centre, its facing and the tilt
// of the terrain under it. Every change reaches the occupancy map (while the
// entity is in the world) and the listeners. It answers its movement class's
// cell tests for its own entity.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/PositionSource.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Mods.Common/Movement/CellOccupant.h"
#include "Veltor.Mods.Common/Movement/GroundMoverConfig.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

class CellOccupancyMap;
class TerrainMovementRules;

class GroundMover final : public PositionSource {
public:
    // Movement kinds, recomputed each tick.
    static constexpr int32_t MovedHorizontally = 1, MovedVertically = 2, Turned = 4;
    // Slot values: the whole cell, keep the from-slot, none free.
    static constexpr uint8_t WholeCell = 0, KeepSlot = 254, NoSlot = 255;
    enum class MoveResult : int32_t { None = 0, Stopped = 1, Arrived = 2, GaveUp = 3 };

    // identity: the entity and its owner as the cell tests see them.
    GroundMover(const GroundMoverConfig& config, TerrainMovementRules& rules, CellOccupancyMap& occupancy,
                MoverIdentity identity, PackedCell cell, TurnAngle facing);

    // PositionSource
    PackedCell Location() const override { return fromCell_; }
    Int3Position CenterPosition() const override { return centre_; }

    PackedCell FromCell() const noexcept { return fromCell_; }
    PackedCell ToCell() const noexcept { return toCell_; }
    uint8_t FromSlot() const noexcept { return fromSlot_; }
    uint8_t ToSlot() const noexcept { return toSlot_; }
    bool IsMovingBetweenCells() const noexcept { return fromCell_ != toCell_; }
    std::vector<std::pair<PackedCell, uint8_t>> OccupiedCells() const;

    void AddedToWorld();
    void RemovedFromWorld();
    bool InWorld() const noexcept { return inWorld_; }

    void SetCells(PackedCell fromCell, uint8_t fromSlot, PackedCell toCell, uint8_t toSlot);
    void SetLocation(PackedCell cell, uint8_t slot);
    void SetPosition(Int3Position position);
    void SetCenterPosition(Int3Position position);
    void SetTerrainOrientation(IntRotation rotation);
    IntRotation TerrainOrientation() const noexcept { return terrainOrientation_; }
    IntRotation Orientation() const { return facingRotation_.Rotate(terrainOrientation_); }
    TurnAngle Facing() const noexcept { return facingRotation_.Yaw(); }
    void SetFacing(TurnAngle facing) { facingRotation_ = facingRotation_.WithYaw(facing); }

    // Compares the centre and facing with those of the last tick.
    void Tick();
    int32_t MovementKinds() const noexcept { return movementKinds_; }
    void SetMovementKinds(int32_t kinds);
    bool IsMovingNow() const noexcept;
    bool TurningInPlace = false;

    bool Disabled() const noexcept { return disabled_; }
    bool Paused() const noexcept { return paused_; }
    bool Immovable() const noexcept { return immovable_; }
    void SetDisabled(bool value) { SetActivityFlag(disabled_, value); }
    void SetPaused(bool value) { SetActivityFlag(paused_, value); }
    void SetImmovable(bool value) { SetActivityFlag(immovable_, value); }
    // Neither disabled nor paused nor immovable: it makes way and counts as
    // a mover in the occupancy summaries.
    bool IsActive() const noexcept { return !disabled_ && !paused_ && !immovable_; }
    // What the occupancy map records of this mover.
    CellOccupant AsOccupant() const;
    const MoverIdentity& Identity() const noexcept { return identity_; }

    // Cleared by every cell change.
    bool AskedToMakeWay = false;
    MoveResult LastMoveResult = MoveResult::None;

    bool CanEnterCell(PackedCell cell, const SimEntity* ignoredEntity, int32_t checkLevel) const;
    bool CanStayInCell(PackedCell cell) const;
    bool CanExistInCell(PackedCell cell) const;
    uint8_t AvailableSlot(PackedCell cell, uint8_t preferredSlot, const SimEntity* ignoredEntity,
                          int32_t checkLevel) const;
    bool IsLeavingCell(PackedCell cell, uint8_t slot) const noexcept;

    const GroundMoverConfig& Config() const noexcept { return config_; }
    TerrainMovementRules& Rules() const noexcept { return rules_; }
    const TerrainMovementRules& MovementRules() const noexcept { return rules_; }

    // (from cell, to cell) when the two come to lie on different layers.
    Event<PackedCell, PackedCell> LayerChanged;
    // (from cell, to cell) after every centre change.
    Event<PackedCell, PackedCell> PositionChanged;
    Event<int32_t> MovementKindsChanged;
    // (from cell, to cell) after a placement on one layer.
    Event<PackedCell, PackedCell> Arrived;

private:
    uint8_t ResolveSlot(uint8_t slot) const noexcept;
    void NotifyArrival();
    void SetActivityFlag(bool& flag, bool value);
    const GridMap& Map() const;

    const GroundMoverConfig& config_;
    TerrainMovementRules& rules_;
    CellOccupancyMap& occupancy_;
    MoverIdentity identity_;
    PackedCell fromCell_, toCell_;
    uint8_t fromSlot_ = 0, toSlot_ = 0;
    Int3Position centre_, previousPosition_;
    IntRotation facingRotation_, terrainOrientation_ = IntRotation::Zero;
    TurnAngle previousFacing_;
    int32_t movementKinds_ = 0;
    bool disabled_ = false, paused_ = false, immovable_ = false;
    bool inWorld_ = false;
};

} // namespace Veltor::Common
