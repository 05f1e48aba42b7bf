#pragma once

// Takes an entity to a host that repairs it or refills its ammunition,
// brings it close enough and runs the repair and refill steps tick by tick
// until nothing is left to do. The host's and the entity's components hear
// of the start, of each tick, of the end and of a cancel. A flyer is served
// where it stands (it has landed on the host already); any other entity is
// sent towards the host first.
//
// Once begun, a stop command leaves it running.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/EntityAction.h"
#include "Veltor.Mods.Common/Combat/StopExemptAction.h"
#include "Veltor.Mods.Common/Movement/Actions/RepeatCountdown.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Veltor {
class HealthSource;
}

namespace Veltor::Common {

class AirMover;
class EntityMover;
class HostRepairer;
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
    bool RepairRequested() const noexcept { return repairRequested_; }
    int32_t RepairDelay() const noexcept { return repairDelay_; }
    const CommandTarget& Host() const noexcept { return host_; }

    // Empties the paths of the ground moves below the current child, tells
    // the move listeners, then cancels as every action does.
    void Cancel(SimEntity& entity, bool keepQueued) override;

    // Advances the repair by one step: waits out the delay, then restores
    // the host's terms when the owner can pay for them.
    void RepairStep(SimEntity& entity);
    // Lets the host go: lost (the host is gone) only drops the reservation;
    // otherwise a flyer stays with a yieldable hold when asked to stay on
    // the host, else it is sent on its way by the pad.
    void EndResupply(SimEntity& entity, bool lost);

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
    std::vector<HostRepairer*> hostRepairers_;
    CommandTarget host_;
    RepairHostSource* repairableBy_;
    NearbyRepairHostSource* repairableNear_;
    RefillHostSource* rearmable_;
    std::vector<ResupplyHostListener*> hostListeners_;
    std::vector<HostResupplyStartListener*> hostStartListeners_;
    std::vector<ResupplyStartListener*> entityStartListeners_;
    std::vector<ResupplyMoveListener*> entityMoveListeners_;
    EntityMover* mover_;
    AirMover* flyingMover_;
    std::optional<ArgbColor> lineColour_;
    ResourceAccount* ownerAccount_;
    RepeatCountdown countdown_;
    int32_t closeEnough_;
    bool stayOnHost_;
    bool repairRequested_ = false;
    int32_t repairDelay_ = 0;
    bool started_ = false;
    int32_t needs_ = 0;
};

} // namespace Veltor::Common
