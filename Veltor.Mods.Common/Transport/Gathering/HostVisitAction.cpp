/*
 * Steps one entity's visit at a host through its phases, with phase_ deciding what the next Tick
 * does. Animations finish through callbacks: a step parks the phase in Waiting and hands over a
 * continuation from ContinueAt, and Tick idles until that continuation sets the next phase. The
 * host is held weakly and looked up again in each step, as it can die or vanish between ticks. The
 * handler switch answers whether the visit may start and end, and is released when the visit ends.
 */
#include "Veltor.Mods.Common/Transport/Gathering/HostVisitAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Toggles/TargetedComponentAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthHost.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerSwitch.h"
#include "Veltor.Mods.Common/Transport/Gathering/VisitInterfaces.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Runs in the first member initializer, so a visitor without a switch throws before anything else
// of the action is set up.
HandlerSwitch& HostVisitActionRequireSwitch(SimEntity& visitor) {
    HandlerSwitch* handlerSwitch = visitor.GetOrDefault<HandlerSwitch>();
    if (handlerSwitch == nullptr)
        throw NullReferenceError(fmt::format("{} has no handler switch to visit a host with.", visitor.ToString()));
    return *handlerSwitch;
}

// Takes a snapshot of pointers at construction; listeners added to either entity during the visit
// are not notified.
template <class T>
std::vector<T*> HostVisitActionAllOf(SimEntity& entity) {
    std::vector<T*> found;
    for (T& item : entity.All<T>()) found.push_back(&item);
    return found;
}

} // namespace

// Both positions are fixed here, before the initial wait, so a host that moves later does not
// shift the visit. A host centre of (1000, 2000, 0) with offset (0, 500, 0) gives a visit position
// of (1000, 2500, 0).
HostVisitAction::HostVisitAction(SimEntity& visitor, int32_t value, SimEntity& hostEntity, BerthHost& host,
                                 int32_t initialWait, bool moveWithApproach, bool secondFlag, Int3Offset visitOffset,
                                 int32_t approachSetting)
    : switch_(&HostVisitActionRequireSwitch(visitor)), hostEntity_(hostEntity.weak_from_this()), host_(&host),
      hostVisitComponent_(hostEntity.GetOrDefault<VisitAnimationHost>()),
      visitAnimator_(visitor.GetOrDefault<VisitAnimator>()),
      entityListeners_(HostVisitActionAllOf<VisitListener>(visitor)),
      hostListeners_(HostVisitActionAllOf<VisitListener>(hostEntity)), value_(value), initialWait_(initialWait),
      moveWithApproach_(moveWithApproach), secondFlag_(secondFlag), approachSetting_(approachSetting),
      startPosition_(visitor.CenterPosition()), visitPosition_(hostEntity.CenterPosition() + visitOffset) {
    QueueChild(std::make_shared<WaitTicksAction>(initialWait, true));
}

HostVisitAction::~HostVisitAction() { ClearHostBusy(); }

const TypeInfo& HostVisitAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<HostVisitAction>("HostVisitAction").Base<EntityAction>().Interface<TargetLineSource>();
    return info;
}

std::vector<CommandTarget> HostVisitAction::Targets() const {
    std::shared_ptr<SimEntity> host = hostEntity_.lock();
    if (host == nullptr) return {};
    return {CommandTarget::Entity(std::move(host))};
}

Generator<TargetLineNode> HostVisitAction::TargetLineNodes(const SimEntity&) const {
    std::shared_ptr<SimEntity> host = hostEntity_.lock();
    if (host == nullptr) co_return;
    TargetLineNode line{CommandTarget::Entity(std::move(host)), ArgbColor(LineColour)};
    co_yield line;
}

// A held reference is not enough: a host entity may still exist as an object while dead or outside
// the world.
bool HostVisitAction::HostStands() const {
    const SimEntity* host = HostEntity();
    return host != nullptr && !host->IsDead() && host->InWorld();
}

// Always asks as an unforced, queued berthing, whatever order led to the visit. A disabled switch
// answers false, which ends a visit that has not yet entered.
bool HostVisitAction::HandlerAccepts() const {
    const SimEntity* host = HostEntity();
    return host != nullptr && switch_->AnyClientAccepts(*host, *host_, false, true);
}

// Needs the action to be owned by a shared_ptr already, so it cannot be used from the constructor.
// Only a finished action is skipped; a cancelled one still gets its phase, since otherwise it
// would stay in Waiting and Tick would never see the cancel.
std::function<void()> HostVisitAction::ContinueAt(Phase phase, bool clearBusy) {
    std::weak_ptr<EntityAction> weak = weak_from_this();
    return [weak, phase, clearBusy] {
        std::shared_ptr<EntityAction> alive = weak.lock();
        if (alive == nullptr || alive->State() == EntityActionState::Done) return;
        auto& self = static_cast<HostVisitAction&>(*alive);
        self.phase_ = phase;
        if (clearBusy) self.ClearHostBusy();
    };
}

// The flag makes sure that only a mark set by this visit is lifted, not one set by another
// visitor. Resetting it first makes repeated calls from the continuation, OnLastRun and the
// destructor harmless.
void HostVisitAction::ClearHostBusy() {
    if (!hostBusyMarked_) return;
    hostBusyMarked_ = false;
    // The host's components live as long as the host entity does.
    if (HostEntity() != nullptr && hostVisitComponent_ != nullptr) hostVisitComponent_->SetBusy(false);
}

// Callers must have checked that the host and its visit component exist. Waiting and the busy mark
// are set before playing, because a continuation that ran at once would otherwise have its phase
// overwritten and the visit would hang.
void HostVisitAction::PlayHostAnimation(Phase then) {
    phase_ = Phase::Waiting;
    hostVisitComponent_->SetBusy(true);
    hostBusyMarked_ = true;
    hostVisitComponent_->PlayVisitAnimation(*HostEntity(), ContinueAt(then, true));
}

// Without an animator the continuation sets the phase within this call, so callers must not assign
// phase_ afterwards.
void HostVisitAction::FirstEntityAnimation(SimEntity& entity, std::function<void()> then) {
    if (visitAnimator_ == nullptr) {
        then();
        return;
    }
    phase_ = Phase::Waiting;
    visitAnimator_->PlayFirstAnimation(entity, std::move(then));
}

void HostVisitAction::SecondEntityAnimation(SimEntity& entity, std::function<void()> then) {
    if (visitAnimator_ == nullptr) {
        then();
        return;
    }
    phase_ = Phase::Waiting;
    visitAnimator_->PlaySecondAnimation(entity, std::move(then));
}

// A busy component may be playing for another visitor, so the visitor's own animation is used
// instead of disturbing it. Only the host's path asks its continuation to clear the mark.
void HostVisitAction::LeaveHook(SimEntity& entity) {
    if (HostStands() && hostVisitComponent_ != nullptr && !hostVisitComponent_->IsBusy())
        PlayHostAnimation(Phase::Completing);
    else
        FirstEntityAnimation(entity, ContinueAt(Phase::Completing, false));
}

void HostVisitAction::EnterHook(SimEntity&) {
    if (HostEntity() == nullptr || hostVisitComponent_ == nullptr || hostVisitComponent_->IsBusy())
        phase_ = Phase::Staying;
    else
        PlayHostAnimation(Phase::Staying);
}

// The current phase is captured as an argument before the animation changes it to Waiting, so the
// visit resumes where it was, normally in Approaching.
void HostVisitAction::OnFirstRun(SimEntity& entity) { SecondEntityAnimation(entity, ContinueAt(phase_, false)); }

void HostVisitAction::AppendMove(SimEntity& entity, Int3Position from, Int3Position to) {
    QueueChild(std::make_shared<TargetedComponentAction>(entity, from, to, approachSetting_));
}

// Each listener receives its own entity first and the other party second, hence the swapped
// arguments.
void HostVisitAction::NotifyEntered(SimEntity& entity, SimEntity& host) {
    for (VisitListener* listener : entityListeners_) listener->VisitEntered(entity, host);
    for (VisitListener* listener : hostListeners_) listener->VisitEntered(host, entity);
}

// With the host entity gone not even the visitor's listeners are told, since there is no host to
// pass them.
void HostVisitAction::NotifyLeft(SimEntity& entity, SimEntity* host) {
    if (host == nullptr) return;
    for (VisitListener* listener : entityListeners_) listener->VisitLeft(entity, *host);
    if (host->IsDead()) return;
    for (VisitListener* listener : hostListeners_) listener->VisitLeft(*host, entity);
}

// Returning false keeps the action running, and true ends it. A phase set here is acted on by a
// later call, not in the same one.
bool HostVisitAction::Tick(SimEntity& entity) {
    switch (phase_) {
    case Phase::Waiting: return false;
    case Phase::Approaching:
        // Nothing has been announced or moved yet, so releasing the switch is all the cleanup
        // needed.
        if (IsCanceling() || !HostStands() || !HandlerAccepts()) {
            switch_->Deactivate();
            return true;
        }
        phase_ = Phase::Entering;
        if (moveWithApproach_) AppendMove(entity, startPosition_, visitPosition_);
        return false;
    case Phase::Entering: {
        // The entity may already have moved to the host, so the visit goes on through Leaving to
        // Completing, which queues the way back, instead of ending here.
        if (IsCanceling() || !HostStands() || !HandlerAccepts()) {
            phase_ = Phase::Leaving;
            return false;
        }
        SimEntity& host = *HostEntity();
        // Set before the hook so that Leaving will run the leave hook. The hook may only start an
        // animation, so the host and clients hear of the start while it still plays.
        entered_ = true;
        EnterHook(entity);
        host_->SetServed(host, entity, *switch_);
        switch_->NotifyAll(entity, host, *host_);
        NotifyEntered(entity, host);
        return false;
    }
    case Phase::Staying: {
        SimEntity* host = HostEntity();
        // The clients are asked last: a cancel or a lost host ends the stay without their consent,
        // and the host is known to be non-null when dereferenced. They are asked again on each
        // tick spent here.
        if (IsCanceling() || host == nullptr || host->IsDead() || !host->InWorld() ||
            switch_->AllHandlersAllow(entity, *host, *host_))
            phase_ = Phase::Leaving;
        return false;
    }
    case Phase::Leaving:
        if (entered_)
            LeaveHook(entity);
        else
            phase_ = Phase::Completing;
        return false;
    case Phase::Completing: {
        SimEntity* host = HostEntity();
        if (host == nullptr) {
            switch_->Deactivate();
        } else {
            // The host may be serving another switch by now, so its service is cleared only if it
            // is still this one's.
            if (host_->ServedSwitch() == switch_) host_->ClearServed();
            switch_->NotifyAllAndDeactivate(entity, *host, *host_);
        }
        NotifyLeft(entity, host);
        if (moveWithApproach_) AppendMove(entity, visitPosition_, startPosition_);
        return true;
    }
    }
    return true;
}

// Covers an action that ends while the host's animation is still running, whose continuation would
// then do nothing.
void HostVisitAction::OnLastRun(SimEntity&) { ClearHostBusy(); }

void HostVisitAction::Cancel(SimEntity& entity, bool keepQueue) {
    // The state is read before the base call, which may change it to Done; afterwards a visit that
    // never ran could not be told from one that had.
    const bool neverRan = State() == EntityActionState::Queued;
    EntityAction::Cancel(entity, keepQueue);
    if (neverRan && State() == EntityActionState::Done) switch_->Deactivate();
}

} // namespace Veltor::Common
