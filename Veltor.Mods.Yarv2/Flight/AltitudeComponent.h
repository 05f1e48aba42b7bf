#pragma once

// The position and orientation of a launched flying body. It stands
// anywhere in the air (Z is the height), takes no cell, and is filed in the
// world's indexes while it is in the world. Entering the world queues the
// flight (ModeAction) to its Target; the flag of its rules is held while it
// is at least AirborneAltitude above the terrain.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Movement/CellEntryCheck.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponentConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Veltor {
class EntityInitContext;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Yarv2 {

class ModeAction;

class AltitudeComponent final : public Object,
                                public PositionSource,
                                public OrientationSource,
                                public Common::FacingMover,
                                public Common::CellOccupier,
                                public Common::CellEntryCheck,
                                public CreatedListener,
                                public AddedToWorldListener,
                                public RemovedFromWorldListener,
                                public SyncedComponent {
public:
    // The place comes from the inits' LocationInit (the cell's centre on
    // the ground) or CenterPositionInit, the yaw from their FacingInit.
    AltitudeComponent(EntityInitContext& context, const AltitudeComponentConfig& config);

    const AltitudeComponentConfig& Config() const noexcept { return *config_; }

    // Where the flight goes; set by the launcher before the body enters the
    // world. None: the target of the body's child link (the one its parent
    // launched it at), which then stands here until the body leaves the
    // world; without either the body comes down where it stands.
    const CommandTarget& Target() const noexcept { return target_; }
    void SetTarget(CommandTarget target) { target_ = std::move(target); }

    PackedCell Location() const override;
    Int3Position CenterPosition() const override { return position_; }
    IntRotation Orientation() const override { return orientation_; }
    void SetOrientation(IntRotation orientation) noexcept { orientation_ = orientation; }
    TurnAngle Facing() const override { return orientation_.Yaw(); }
    void SetFacing(TurnAngle facing) override { orientation_ = orientation_.WithYaw(facing); }
    TurnAngle Pitch() const noexcept { return orientation_.Pitch(); }
    void SetPitch(TurnAngle pitch) noexcept { orientation_ = orientation_.WithPitch(pitch); }
    TurnAngle Roll() const noexcept { return orientation_.Roll(); }
    void SetRoll(TurnAngle roll) noexcept { orientation_ = orientation_.WithRoll(roll); }
    TurnAngle TurnSpeed() const override { return config_->TurnRate; }
    bool CanTurnNow() const override { return true; }

    // The body holds no cell and can be placed in none.
    std::vector<std::pair<PackedCell, CellSlot>> CellsTaken() const override { return {}; }
    bool CanEnterCell(PackedCell, const SimEntity*, int32_t) const override { return false; }

    // The flight queued when the body entered the world, while it lasts.
    std::shared_ptr<ModeAction> Flight() const { return flight_.lock(); }
    // The position the latest flight was sent to, kept once that flight is
    // over, so that whoever sees the body leave the world can tell whether
    // it came down where it was sent; none before the first flight.
    const std::optional<Int3Position>& FlightGoal() const noexcept { return flightGoal_; }
    // The flight's mode, counters, speed and step, for the synchronisation
    // hash; 0 without a flight.
    int32_t FlightSyncValue() const;

    bool Airborne() const noexcept { return airborne_; }
    int32_t AirborneToken() const noexcept { return airborneToken_; }
    const std::vector<int32_t>& SpeedModifiers() const noexcept { return speedModifiers_; }

    // CruiseSpeed under the speed modifiers taken at creation.
    int32_t Speed() const;
    // One tick of travel toward the facing (an angle whose facing byte, the
    // angle / 4 truncated toward zero, turns the step).
    Int3Offset FlyStep(int32_t facing) const { return FlyStep(Speed(), facing); }
    static Int3Offset FlyStep(int32_t speed, int32_t facing);
    // Ticks to fly from one point to another at Speed; 0 below speed 1.
    int32_t MoveDuration(Int3Position from, Int3Position to) const;

    // The centre of the cell at the current height.
    void SetPosition(SimEntity& entity, PackedCell cell);
    void SetPosition(SimEntity& entity, Int3Position position) { SetCenterPosition(entity, position); }
    // In the world, the indexes hear of the move and the body lands or
    // takes off as its height above the terrain crosses AirborneAltitude.
    void SetCenterPosition(SimEntity& entity, Int3Position position);
    // Only the stored position.
    void SetRawCenterPosition(Int3Position position) noexcept { position_ = position; }

    void Created(SimEntity& entity) override;
    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void BecomeAirborne(SimEntity& entity);
    void Land(SimEntity& entity);
    void UpdateAirborne(SimEntity& entity);

    const AltitudeComponentConfig* config_;
    SimulationWorld* world_;
    CommandTarget target_;
    std::weak_ptr<ModeAction> flight_;
    // Derived from the target when the flight starts and read by nothing
    // that changes the world, so it stays out of the synchronisation hash.
    std::optional<Int3Position> flightGoal_;
    // The target was taken from the child link on entering.
    bool aimFromLink_ = false;
    std::vector<int32_t> speedModifiers_;
    IntRotation orientation_;
    Int3Position position_;
    bool airborne_ = false;
    int32_t airborneToken_ = -1;
};

} // namespace Veltor::Yarv2
