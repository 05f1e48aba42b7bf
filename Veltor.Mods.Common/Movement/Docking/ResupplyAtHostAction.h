#pragma once

// Takes an entity to a host that mends it or refills its ammunition,
// brings it close enough and runs the mending and refill steps tick by tick
// until nothing is left to do. The host's and the entity's components hear
// of the start, of each tick, of the end and of a cancel. A flyer is served
// where it stands (it has landed on the host already); any other entity is
// sent towards the host first. When the service ends the entity leaves by
// the host's exit waypoints (or climbs away, or steps off the host) and
// the service listeners of both sides hear of it.
//
// Once begun, a stop command leaves it running.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Interfaces/StopExemptAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"
#include "Veltor.Mods.Common/Movement/Ground/RepeatCountdown.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Veltor {
class HealthSource;
}

namespace Veltor::Common {

class AirMover;
class EntityMover;
class HitPointsSource;
class HostMendable;
class HostMender;
class HostServiceListener;
class ServiceListener;
class NearbyRepairHostSource;
class RefillHostSource;
class RepairHostSource;
class ResourceAccount;
class ResupplyHostListener;
class HostResupplyStartListener;
class ResupplyStartListener;
class ResupplyMoveListener;

class ResupplyAtHostAction final : public EntityAction, public TargetLineSource, public StopExemptAction {
public:
    // closeEnough below 0: the resupply starts wherever the entity is.
    // InvalidCastError naming the entity when it has no mover.
    ResupplyAtHostAction(SimEntity& entity, SimEntity& host, int32_t closeEnough, bool stayOnHost);

    // Bit 0 refill, bit 1 repair (RefillNeeded, RepairNeeded).
    int32_t Needs() const noexcept { return needs_; }
    bool Started() const noexcept { return started_; }
    // Mending was pending when the action was made.
    bool RepairRequested() const noexcept { return mendingApplies_; }
    bool MendingApplies() const noexcept { return mendingApplies_; }
    // Calls of MendStep still to skip.
    int32_t RepairDelay() const noexcept { return mendCountdown_; }
    bool MendStarted() const noexcept { return mendStarted_; }
    int32_t EntityValue() const noexcept { return entityValue_; }
    const CommandTarget& Host() const noexcept { return host_; }
    const RepeatCountdown& ExitCountdown() const noexcept { return countdown_; }

    // The price of one mending step: value × percent × heal / (maximum hit
    // points × 100), truncated; free when value × percent is 0, else at
    // least 1, and never beyond the int32 range (worked in 128 bits).
    // DivideByZeroError for a maximum of 0 when something is charged.
    static int32_t MendCost(int32_t entityValue, int32_t valuePercent, int32_t heal, int32_t maxHitPoints);

    // Empties the paths of the ground moves below the current child, tells
    // the move listeners, then cancels as every action does.
    void Cancel(SimEntity& entity, bool keepQueued) override;

    // One mending step by the first usable mender of the host: once the
    // entity is whole (or no mender can ever serve it) mending ends; a
    // paused mender keeps it waiting. Otherwise, paced by the mender's
    // StepInterval, the owner pays for a step and the entity is healed; a
    // failed payment heals nothing and is tried again two calls later.
    void MendStep(SimEntity& entity);
    // The end of the service: the way off the host (exit waypoints, a
    // climb, or a move off it) and the reservation of a flyer, then the
    // service listeners. NullReferenceError when the entity runs no action.
    void Finish(SimEntity& entity, bool targetLost);

    std::vector<CommandTarget> Targets() const override { return {host_}; }
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    bool InRange(const SimEntity& entity, const SimEntity& host) const;
    void TellHostListeners(SimEntity& host, SimEntity& entity, int32_t needs) const;

    HealthSource* health_;
    std::vector<HostMender*> hostMenders_;
    CommandTarget host_;
    RepairHostSource* repairableBy_;
    NearbyRepairHostSource* repairableNear_;
    RefillHostSource* rearmable_;
    std::vector<ResupplyHostListener*> hostListeners_;
    std::vector<HostResupplyStartListener*> hostStartListeners_;
    std::vector<ResupplyStartListener*> entityStartListeners_;
    std::vector<ResupplyMoveListener*> entityMoveListeners_;
    std::vector<ServiceListener*> serviceListeners_;
    std::vector<HostServiceListener*> hostServiceListeners_;
    EntityMover* mover_;
    AirMover* flyingMover_;
    std::optional<ArgbColor> lineColour_;
    ResourceAccount* ownerAccount_;
    RepeatCountdown countdown_;
    int32_t closeEnough_;
    bool stayOnHost_;
    bool mendingApplies_ = false;
    int32_t mendCountdown_ = 0;
    bool mendStarted_ = false;
    int32_t entityValue_ = 0;
    bool started_ = false;
    int32_t needs_ = 0;
};

} // namespace Veltor::Common
