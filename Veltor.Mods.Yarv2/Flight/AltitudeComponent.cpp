/*
 * Holds where a launched body is and how it is turned, tracks whether it is airborne, and starts
 * its flight. Both ways of setting a place end in SetCenterPosition, which for a body in the world
 * refreshes the indexes and then lets UpdateAirborne grant or revoke the flag. Entering the world
 * files the body, settles its aim and queues a ModeAction; leaving undoes the filing, the borrowed
 * aim and the flag. The action is held here only weakly, so its state can be read while it exists
 * without prolonging it.
 */
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponent.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Common/Movement/SpeedModifierSource.h"
#include "Veltor.Mods.Yarv2/Children/ChildLink.h"
#include "Veltor.Mods.Yarv2/Flight/ModeAction.h"

namespace Veltor::Yarv2 {

AltitudeComponent::AltitudeComponent(EntityInitContext& context, const AltitudeComponentConfig& config)
    : config_(&config), world_(&context.World()) {
    SimEntity& entity = context.Entity();
    if (const auto* cell = context.GetOrDefault<Common::LocationInit>()) SetPosition(entity, cell->Value());
    // Applied after the cell, so an exact centre wins when both inits are given.
    if (const auto* centre = context.GetOrDefault<Common::CenterPositionInit>())
        SetCenterPosition(entity, centre->Value());
    const auto* facing = context.GetOrDefault<Common::FacingInit>();
    orientation_ = IntRotation::FromYaw(facing != nullptr ? facing->Value() : TurnAngle::Zero);
}

PackedCell AltitudeComponent::Location() const {
    const GridMap* map = world_->Map();
    return map != nullptr ? map->CellOfPosition(position_) : PackedCell();
}

// Works from the percentages copied in Created, so a modifier that changes its value later does
// not alter the speed.
int32_t AltitudeComponent::Speed() const {
    return Common::ApplyPercentModifiers(config_->CruiseSpeed, speedModifiers_);
}

Int3Offset AltitudeComponent::FlyStep(int32_t speed, int32_t facing) {
    // The unit step points north and is 1024 long. Dividing the facing by 4 drops its lowest two
    // bits, so facings 0 to 3 all give the same step: at speed 40 that is (0, -40, 0).
    const Int3Offset unit = Int3Offset(0, -1024, 0).Rotate(IntRotation::FromFacing(facing / 4));
    // The product is taken in 64 bits so that a high speed cannot overflow before the division,
    // which truncates each axis toward zero.
    return Int3Offset(static_cast<int32_t>(int64_t{unit.X} * speed / 1024),
                      static_cast<int32_t>(int64_t{unit.Y} * speed / 1024),
                      static_cast<int32_t>(int64_t{unit.Z} * speed / 1024));
}

int32_t AltitudeComponent::MoveDuration(Int3Position from, Int3Position to) const {
    const int32_t speed = Speed();
    // Keeps the division below from meeting a speed of 0. A partial last tick is dropped: 1010
    // units at speed 40 give 25 ticks.
    if (speed < 1) return 0;
    return (to - from).Length() / speed;
}

// The hash cannot follow a pointer, so the flight enters it as this one number. Both the action's
// own counters and the step's state are added, whichever of the two models is flying.
int32_t AltitudeComponent::FlightSyncValue() const {
    const std::shared_ptr<ModeAction> flight = flight_.lock();
    if (flight == nullptr) return 0;
    const FlightStep& step = flight->StepState();
    SyncDigest digest;
    digest.Add(static_cast<int32_t>(flight->Mode())).Add(flight->TickCounter()).Add(flight->Speed());
    digest.Add(flight->ArcTick()).Add(step.Phase).Add(step.Position.X).Add(step.Position.Y).Add(step.Position.Z);
    digest.Add(step.Pitch.Angle()).Add(step.Yaw.Angle()).Add(step.Speed).Add(step.Ticks);
    return digest.Value();
}

void AltitudeComponent::SetPosition(SimEntity& entity, PackedCell cell) {
    const GridMap* map = world_->Map();
    // Without a map a cell has no centre, and the body stays where it is.
    if (map == nullptr) return;
    SetCenterPosition(entity, map->CellCentre(cell) + Int3Offset(0, 0, position_.Z));
}

void AltitudeComponent::SetCenterPosition(SimEntity& entity, Int3Position position) {
    // Stored before the indexes and the height test run, since both need the new place. Outside
    // the world nothing more happens; AddedToWorld does the filing and the test for a position set
    // earlier.
    position_ = position;
    if (!entity.InWorld()) return;
    world_->UpdateIndexes(entity, this);
    UpdateAirborne(entity);
}

void AltitudeComponent::UpdateAirborne(SimEntity& entity) {
    const GridMap* map = world_->Map();
    // Without a map, Z itself counts as the height. With an AirborneAltitude of 5, height 4 lands
    // the body and height 5 lifts it.
    const int32_t height = map != nullptr ? map->HeightAboveTerrain(position_) : position_.Z;
    if (height < config_->AirborneAltitude)
        Land(entity);
    else
        BecomeAirborne(entity);
}

void AltitudeComponent::BecomeAirborne(SimEntity& entity) {
    // This runs on every move in the world, so the early return keeps one stretch in the air from
    // granting the flag more than once.
    if (airborne_) return;
    airborne_ = true;
    if (!config_->AirborneFlag.empty() && airborneToken_ == -1)
        airborneToken_ = entity.GrantFlag(config_->AirborneFlag);
}

void AltitudeComponent::Land(SimEntity& entity) {
    if (!airborne_) return;
    airborne_ = false;
    // A token of -1 means no flag is held. The member takes what RevokeFlag returns, and
    // BecomeAirborne grants again only when that is -1.
    if (airborneToken_ != -1) airborneToken_ = entity.RevokeFlag(airborneToken_);
}

void AltitudeComponent::Created(SimEntity& entity) {
    // Cleared first so that a repeated call cannot count a modifier twice.
    speedModifiers_.clear();
    for (const Common::SpeedModifierSource& modifier : entity.All<Common::SpeedModifierSource>())
        speedModifiers_.push_back(modifier.SpeedPercentage());
}

void AltitudeComponent::AddedToWorld(SimEntity& entity) {
    world_->AddToIndexes(entity, this);
    SetPitch(config_->InitialPitch);
    // A body its parent launched flies at the target the parent handed its
    // link; one launched at nothing comes down where it stands.
    CommandTarget target = target_;
    // A target set by the launcher takes precedence and the links are not asked. Otherwise the
    // first link that has a target decides.
    if (target.Kind() == TargetKind::None)
        for (const ChildLink& link : entity.All<ChildLink>())
            if (link.Target().Kind() != TargetKind::None) {
                target = link.Target();
                break;
            }
    // What the link handed on is the aim while the body is out; it goes
    // again when the body leaves, so a later launch takes the link's next.
    if (target_.Kind() == TargetKind::None && target.Kind() != TargetKind::None) {
        target_ = target;
        aimFromLink_ = true;
    }
    // Only the local copy gets the fallback. The stored target stays None, so the next entry into
    // the world asks the links again.
    if (target.Kind() == TargetKind::None) target = CommandTarget::Position(position_);
    auto flight = std::make_shared<ModeAction>(entity, target, *this);
    // The weak reference and the goal must be taken before the pointer is moved into the queue,
    // which leaves it empty.
    flight_ = flight;
    flightGoal_ = flight->TargetPosition();
    entity.QueueAction(false, std::move(flight));
    // Positions set before entering skipped the height test, so a body that enters high up gets
    // its flag here.
    UpdateAirborne(entity);
}

void AltitudeComponent::RemovedFromWorld(SimEntity& entity) {
    world_->RemoveFromIndexes(entity, this);
    // Only an aim borrowed from a link is dropped; one given through SetTarget survives leaving
    // the world.
    if (aimFromLink_) {
        target_ = CommandTarget();
        aimFromLink_ = false;
    }
    // Called whatever the height, so a body removed in mid-air does not keep its flag.
    Land(entity);
}

const TypeInfo& AltitudeComponent::StaticType() {
    using C = AltitudeComponent;
    static const TypeInfo& info = TypeInfo::Describe<C>("AltitudeComponent")
                                      .Interface<PositionSource>()
                                      .Interface<OrientationSource>()
                                      .Interface<Common::FacingMover>()
                                      .Interface<Common::CellOccupier>()
                                      .Interface<Common::CellEntryCheck>()
                                      .Interface<CreatedListener>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<SyncedComponent>()
                                      .NonPublicField("position", &C::position_)
                                      .Synced()
                                      .NonPublicField("orientation", &C::orientation_)
                                      .Synced()
                                      .NonPublicField("airborne", &C::airborne_)
                                      .Synced()
                                      .NonPublicField("airborneToken", &C::airborneToken_)
                                      .Synced()
                                      .Property("FlightSyncValue", &C::FlightSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
