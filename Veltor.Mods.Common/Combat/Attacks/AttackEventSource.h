#pragma once

// An attack component that other rules aim rather than attack commands:
// they set a target position, and every tick the source drops it onto the
// terrain and fires each weapon that reaches it. Its events tell when the
// position comes into and leaves weapon range, and when the entity leaves
// the world. An entity without weapons instead counts as in range for the
// one tick on which it stops facing the position after having faced it:
// the tick it passes over it.
//
// It offers no attack rule to the pointer input, takes no attack command
// and builds no attack action; the stop command still works. Handlers may
// be added to its events from any thread; the events are raised on the
// game thread.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackEventSourceConfig.h"

namespace Veltor::Common {

class AttackEventSource final : public AttackComponent, public RemovedFromWorldListener {
public:
    using EntityEvent = Event<SimEntity&>;

    AttackEventSource(SimEntity& entity, const AttackEventSourceConfig& config);

    const CommandTarget& TargetPosition() const noexcept { return targetPosition_; }
    bool InRange() const noexcept { return inRange_; }
    bool FacingTarget() const noexcept { return facingTarget_; }

    // Raised by Notify.
    EntityEvent& Notified() noexcept { return notified_; }
    // Raised on the tick the target comes into range, and on the tick it
    // leaves it (or the entity leaves the world).
    EntityEvent& RangeReached() noexcept { return rangeReached_; }
    EntityEvent& RangeLeft() noexcept { return rangeLeft_; }
    // Raised when the entity leaves the world.
    EntityEvent& Removed() noexcept { return removed_; }

    // Taken as given; the next tick moves it onto the terrain.
    void SetTargetPosition(Int3Position position);
    void Notify(SimEntity& entity) { notified_.Raise(entity); }

    bool AcceptsAttackCommands() const override { return false; }
    // NotSupportedError: the source fires from its tick, never through an
    // attack action.
    std::shared_ptr<EntityAction> GetAttackAction(SimEntity& entity, AttackSource source, const CommandTarget& target,
                                                  bool allowMove, bool forced,
                                                  std::optional<ArgbColor> lineColour) override;
    void Tick(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override { removed_.Raise(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const AttackEventSourceConfig* config_;
    CommandTarget targetPosition_;
    EntityEvent notified_;
    EntityEvent rangeReached_;
    EntityEvent rangeLeft_;
    EntityEvent removed_;
    bool inRange_ = false;
    bool facingTarget_ = true;
};

} // namespace Veltor::Common
