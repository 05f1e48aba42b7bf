#pragma once

// The positioning component of a pickup box. The box sits on one cell (the
// whole cell), falls to the ground when it enters the world above it, and
// is collected by the first mover that crushes its crush class, or by an
// entity standing on its cell when it lands whose mover crushes that class;
// landing where nobody can collect it loses the box. Collecting destroys
// the box and runs one of its pickup effects, drawn by their shares from
// the world's shared generator. A lifetime destroys it uncollected. The
// world entity's box counter counts it while it is in the world.

#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Common/Movement/Cells/VacatingOccupant.h"
#include "Veltor.Mods.Common/Movement/CrushNotified.h"
#include "Veltor.Mods.Common/Movement/CrushableSource.h"
#include "Veltor.Mods.Common/Movement/FallListener.h"
#include "Veltor.Mods.Common/Movement/FallPositioner.h"
#include "Veltor.Mods.Common/Pickups/PickupBoxConfig.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class GroundPositionListener;

class PickupBox final : public Object,
                        public PositionSource,
                        public CellOccupier,
                        public VacatingOccupant,
                        public CrushableSource,
                        public CrushNotified,
                        public FallListener,
                        public FallPositioner,
                        public CreatedListener,
                        public TickingComponent,
                        public AddedToWorldListener,
                        public RemovedFromWorldListener {
public:
    // The cell is the inits' LocationInit, cell (0, 0) without one.
    PickupBox(EntityInitContext& context, const PickupBoxConfig& config);

    const PickupBoxConfig& Config() const noexcept { return *config_; }
    bool Collected() const noexcept { return collected_; }
    int32_t Age() const noexcept { return age_; }

    PackedCell Location() const override { return cell_; }
    Int3Position CenterPosition() const override { return centre_; }
    std::vector<std::pair<PackedCell, CellSlot>> CellsTaken() const override { return {{cell_, CellSlot{0}}}; }

    // Moves the box to the cell's centre.
    void SetToCell(SimEntity& entity, PackedCell cell);
    // Moves the box to the centre of the cell holding the position, keeping
    // its height above the terrain.
    void SetToPosition(SimEntity& entity, Int3Position position);
    void SetCenterPosition(SimEntity& entity, Int3Position position);
    void SetCell(SimEntity& entity, PackedCell cell);

    bool CanStandOn(PackedCell cell) const;
    CellSlot AvailableSlot(PackedCell cell, const SimEntity* ignore, int32_t checkLevel) const;
    bool CanEnterCell(PackedCell cell, const SimEntity* ignore, int32_t checkLevel) const;
    // The box disappears on its next tick.
    bool IsLeavingCell(PackedCell cell) const;
    bool IsVacating(PackedCell cell, CellSlot) const override { return IsLeavingCell(cell); }

    // Destroys the box and runs the effect drawn for the collector; only
    // the first collection counts.
    void Collect(SimEntity& collector);
    // The sum of the shares, those below 0 counting as 0, capped to int32.
    static int32_t TotalShare(const std::vector<int32_t>& shares) noexcept;
    // The index of the share the roll (0..total-1) falls in, walking in
    // order; -1 when it falls in none (all shares 0).
    static int32_t PickByRoll(const std::vector<int32_t>& shares, int32_t roll) noexcept;

    bool CanBeCrushedBy(const SimEntity& victim, const SimEntity& crusher, CrushClassSet classes) const override;
    uint64_t CrushableMask(const SimEntity& entity, CrushClassSet classes) const override;
    void OnCrushWarning(SimEntity&, SimEntity&, CrushClassSet) override {}
    void OnCrush(SimEntity& entity, SimEntity& crusher, CrushClassSet classes) override;

    void FallStarted(SimEntity&) override {}
    void Landed(SimEntity& entity) override;
    void SetFallPosition(SimEntity& entity, Int3Position position) override { SetCenterPosition(entity, position); }

    void Created(SimEntity& entity) override;
    void Tick(SimEntity& entity) override;
    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void CountBox(SimEntity& entity, int32_t change) const;

    SimEntity* entity_;
    const PickupBoxConfig* config_;
    std::vector<GroundPositionListener*> positionListeners_;
    bool collected_ = false;
    int32_t age_ = 0;
    PackedCell cell_;
    Int3Position centre_;
};

} // namespace Veltor::Common
