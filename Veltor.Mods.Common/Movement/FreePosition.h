#pragma once

// Lets its entity stand anywhere inside one cell, with a full orientation.
// After entering the world it slides into the centre of the cell it was
// created in (at the slide speed of its inits; not at all below 1). The
// world's cell index files it under its cell with the whole cell while it
// is in the world. It may stand only on the terrain types its rules allow.

#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Common/Movement/CellEntryCheck.h"
#include "Veltor.Mods.Common/Movement/CrushClassSet.h"
#include "Veltor.Mods.Common/Movement/FreePositionConfig.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Veltor {
class EntityInitContext;
class EntityInitValues;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class CrushNotified;
class GroundPositionListener;

class FreePosition final : public Object,
                           public PositionSource,
                           public OrientationSource,
                           public CellOccupier,
                           public CellEntryCheck,
                           public AddedToWorldListener,
                           public RemovedFromWorldListener {
public:
    // The facing an entity gets without a facing init.
    static constexpr int32_t DefaultInitFacing = 512;
    using CrushNotification = std::function<void(CrushNotified&, SimEntity& victim)>;

    // The cell comes from the inits' LocationInit (InvalidOperationError
    // without one), the place in it from their SlotInit (the centre without
    // one), the facing from their FacingInit and the slide speed from their
    // SlideSpeedInit (0 without one). NullReferenceError for a world
    // without a map.
    FreePosition(EntityInitContext& context, const FreePositionConfig& config);

    const FreePositionConfig& Config() const noexcept { return *config_; }
    PackedCell Location() const override { return cell_; }
    Int3Position CenterPosition() const override { return position_; }
    IntRotation Orientation() const override { return orientation_; }
    // The centre of the cell the entity was created in.
    Int3Position CellCentre() const noexcept { return cellCentre_; }
    int32_t SlideSpeed() const noexcept { return slideSpeed_; }

    TurnAngle Facing() const noexcept { return orientation_.Yaw(); }
    void SetFacing(TurnAngle facing) noexcept { orientation_ = orientation_.WithYaw(facing); }
    void SetOrientation(IntRotation orientation) noexcept { orientation_ = orientation; }

    // Inside the map, on an allowed terrain type.
    bool CanExistAt(PackedCell cell) const;
    // Slot 0 when the entity may stand in the cell, NoSlot (255) when not;
    // with checkOccupancy the cell must also hold no entity but `ignore`.
    CellSlot CanEnterCellSlot(PackedCell cell, const SimEntity* ignore, bool checkOccupancy) const;
    bool CanEnterCell(PackedCell cell, const SimEntity* ignore, bool checkOccupancy) const {
        return CanEnterCellSlot(cell, ignore, checkOccupancy) != NoSlot;
    }
    // The same for the relocation and placement checks: occupancy counts at
    // any check level above 0.
    bool CanEnterCell(PackedCell cell, const SimEntity* ignoredEntity, int32_t checkLevel) const override {
        return CanEnterCell(cell, ignoredEntity, checkLevel > 0);
    }
    static constexpr CellSlot NoSlot = 255;

    std::vector<std::pair<PackedCell, CellSlot>> CellsTaken() const override { return {{cell_, CellSlot{0}}}; }

    // Moves the entity to the cell's centre, or to the position (and the
    // cell that holds it): out of the cell index, moved, back in, and the
    // world told.
    void SetPosition(SimEntity& entity, PackedCell cell);
    void SetPosition(SimEntity& entity, Int3Position position);
    // Moves only where the entity is drawn and found by position, within
    // its cell; the position listeners hear of it.
    void SetVisualPosition(SimEntity& entity, Int3Position position);
    // Remembers the facing in the inits, for an entity built again from them.
    void StoreInitValue(EntityInitValues& inits) const;

    // Calls the notification on every crush-notified component of each
    // other living entity in the cell of the position that crushers of the
    // classes may crush (the entities are collected first).
    void CrushOccupants(SimEntity& entity, Int3Position position, CrushClassSet classes,
                        const CrushNotification& notification) const;

    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void TellListeners(SimEntity& entity, PackedCell from, PackedCell to) const;

    const FreePositionConfig* config_;
    SimulationWorld* world_;
    std::vector<GroundPositionListener*> positionListeners_;
    int32_t slideSpeed_ = 0;
    Int3Position cellCentre_;
    PackedCell cell_;
    Int3Position position_;
    IntRotation orientation_;
};

} // namespace Veltor::Common
