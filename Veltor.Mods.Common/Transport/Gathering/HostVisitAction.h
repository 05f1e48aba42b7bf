#pragma once

// The visit of an entity at a berth host, queued by the host once the
// entity stands at its berth. After an initial wait it runs in phases
// through the entity's handler switch:
//   1. approaching: the host must be alive in the world and accepted by a
//      client, else the switch leaves and the visit ends; with the move
//      flag the entity moves from where it stood to the host's position
//      plus the visit offset;
//   2. entering: the enter hook, the host serves the entity, the clients
//      and the listeners of both sides hear it;
//   3. staying: until every client lets the entity go, or the host dies
//      or leaves the world;
//   4. leaving: the leave hook (which moves the phase on), straight to
//      completing when the entity never entered;
//   5. completing: the host stops serving it, the clients hear it and the
//      switch leaves, the listeners hear it (the host's only while it
//      lives), and with the move flag the entity moves back.
// Phase 0 waits for an animation; its continuation moves the phase on. A
// continuation holds the action weakly and does nothing once the action
// has ended; a busy mark the action set on the host is cleared when the
// animation ends or, at the latest, when the action ends.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Veltor::Common {

class BerthHost;
class HandlerSwitch;
class VisitAnimationHost;
class VisitAnimator;
class VisitListener;

class HostVisitAction : public EntityAction, public TargetLineSource {
public:
    enum class Phase : int32_t { Waiting = 0, Approaching = 1, Entering = 2, Staying = 3, Leaving = 4, Completing = 5 };
    static constexpr uint32_t LineColour = 0xFF008000;

    // NullReferenceError when the visitor has no handler switch. initialWait
    // is the wait before the approach, moveWithApproach the move flag,
    // visitOffset the offset from the host's position, approachSetting the
    // setting of the approach moves; value and secondFlag are kept for the
    // host's service steps.
    HostVisitAction(SimEntity& visitor, int32_t value, SimEntity& hostEntity, BerthHost& host, int32_t initialWait,
                    bool moveWithApproach, bool secondFlag, Int3Offset visitOffset, int32_t approachSetting);
    // A visit dropped unfinished (its entity destroyed) lifts its busy mark.
    ~HostVisitAction() override;

    Phase CurrentPhase() const noexcept { return phase_; }
    bool Entered() const noexcept { return entered_; }
    SimEntity* HostEntity() const noexcept { return hostEntity_.lock().get(); }
    BerthHost* Host() const noexcept { return hostEntity_.expired() ? nullptr : host_; }
    int32_t Value() const noexcept { return value_; }
    int32_t InitialWait() const noexcept { return initialWait_; }
    bool MoveWithApproach() const noexcept { return moveWithApproach_; }
    bool SecondFlag() const noexcept { return secondFlag_; }
    int32_t ApproachSetting() const noexcept { return approachSetting_; }
    Int3Position StartPosition() const noexcept { return startPosition_; }
    Int3Position VisitPosition() const noexcept { return visitPosition_; }

    // A visit cancelled before it ever ran leaves the switch at once (no
    // tick will); later the phases see the cancel.
    void Cancel(SimEntity& entity, bool keepQueue) override;
    // One target: the host entity.
    std::vector<CommandTarget> Targets() const override;
    // One line to the host in LineColour.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The entity's second animation runs before the visit starts.
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;
    void OnLastRun(SimEntity& entity) override;

    // The hooks, in slot order; subclasses may replace them.
    // The visitor's first animation (phase 0 until it ends), or the
    // continuation at once without an animator.
    virtual void FirstEntityAnimation(SimEntity& entity, std::function<void()> then);
    // Phase 4: the host's visit animation when its visit component is free,
    // else the visitor's first animation; either ends in phase 5.
    virtual void LeaveHook(SimEntity& entity);
    // As the first, with the visitor's second animation.
    virtual void SecondEntityAnimation(SimEntity& entity, std::function<void()> then);
    // Phase 2: the host's visit animation, ending in phase 3, when its visit
    // component is free; phase 3 at once otherwise.
    virtual void EnterHook(SimEntity& entity);

    void SetPhase(Phase phase) noexcept { phase_ = phase; }
    // A continuation that sets the phase, unless the action has ended by
    // then; clearBusy also lifts the busy mark the action set on the host.
    std::function<void()> ContinueAt(Phase phase, bool clearBusy);

private:
    bool HostStands() const;
    bool HandlerAccepts() const;
    void PlayHostAnimation(Phase then);
    void ClearHostBusy();
    void AppendMove(SimEntity& entity, Int3Position from, Int3Position to);
    void NotifyEntered(SimEntity& entity, SimEntity& host);
    void NotifyLeft(SimEntity& entity, SimEntity* host);

    HandlerSwitch* switch_;
    std::weak_ptr<SimEntity> hostEntity_;
    BerthHost* host_;
    VisitAnimationHost* hostVisitComponent_;
    VisitAnimator* visitAnimator_;
    std::vector<VisitListener*> entityListeners_;
    std::vector<VisitListener*> hostListeners_;
    int32_t value_;
    int32_t initialWait_;
    bool moveWithApproach_;
    bool secondFlag_;
    int32_t approachSetting_;
    Int3Position startPosition_;
    Int3Position visitPosition_;
    Phase phase_ = Phase::Approaching;
    bool entered_ = false;
    bool hostBusyMarked_ = false;
};

} // namespace Veltor::Common
