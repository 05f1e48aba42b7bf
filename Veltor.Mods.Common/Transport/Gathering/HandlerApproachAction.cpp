/*
 * Keeps a host and handler pair and works on it in repeated passes of Tick. A pass refills the
 * pair when it is unusable, activates it in the switch and lets the handler queue moves on this
 * action. While the handler still has moving to do, the pass returns false and the same steps run
 * again; after that the berth action is queued and the approach ends.
 */
#include "Veltor.Mods.Common/Transport/Gathering/HandlerApproachAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthHost.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerInterfaces.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerSwitch.h"

namespace Veltor::Common {

namespace {

HandlerSwitch& RequireSwitch(SimEntity& entity) {
    HandlerSwitch* handlerSwitch = entity.GetOrDefault<HandlerSwitch>();
    if (handlerSwitch == nullptr) throw NullReferenceError("An entity approaching a handler needs a handler switch.");
    return *handlerSwitch;
}

std::weak_ptr<SimEntity> WeakOf(SimEntity* entity) {
    return entity != nullptr ? entity->weak_from_this() : std::weak_ptr<SimEntity>();
}

} // namespace

// The host is held weakly, so hostGiven_ tells a host that has gone since from one that was never
// given, which host_ alone cannot.
HandlerApproachAction::HandlerApproachAction(SimEntity& entity, SimEntity* host, BerthHost* handler, bool forceEnter,
                                             bool allowOther, std::optional<ArgbColor> lineColour)
    : switch_(&RequireSwitch(entity)), host_(WeakOf(host)), hostGiven_(host != nullptr), handler_(handler),
      givenHandlerEntity_(WeakOf(handler != nullptr ? handler->HostEntity() : nullptr)),
      countdown_(entity.World(), GroundMover::Of(entity)), lineColour_(lineColour), forceEnter_(forceEnter),
      allowOther_(allowOther) {
    countdown_.SetRetryAfterGivingUp(true);
    for (HandlerApproachListener& listener : entity.All<HandlerApproachListener>()) listeners_.push_back(&listener);
}

const TypeInfo& HandlerApproachAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HandlerApproachAction>("HandlerApproachAction")
                                      .Base<EntityAction>()
                                      .Interface<TargetLineSource>();
    return info;
}

// With neither host nor handler given, as from the gathering loop, the search is left to Tick. A
// given host that yields no handler sets abandon_, so Tick cancels instead of turning to another
// host.
void HandlerApproachAction::OnFirstRun(SimEntity&) {
    if (switch_->IsDisabled() || !hostGiven_ || handler_ != nullptr) return;
    SimEntity* host = Host();
    if (host != nullptr && !host->IsDead() && host->InWorld())
        if (const HostChoice choice = switch_->ChooseHostOnEntity(*host, BerthKindSet(), forceEnter_, allowOther_);
            choice.Found && choice.Host != nullptr) {
            handler_ = choice.Host;
            return;
        }
    abandon_ = true;
}

bool HandlerApproachAction::HasUsableHandler() const {
    const SimEntity* host = Host();
    // The host is tested before the handler is called: handler_ is a raw pointer and is not
    // followed once the host has gone or is disposed.
    return handler_ != nullptr && host != nullptr && !host->Disposed() && handler_->IsAvailable();
}

void HandlerApproachAction::WaitToRetry() { QueueChild(std::make_shared<WaitTicksAction>(switch_->RetryWait(), true)); }

bool HandlerApproachAction::Tick(SimEntity& entity) {
    if (IsCanceling()) return true;
    if (abandon_ || switch_->IsDisabled()) {
        // Going through Cancel deactivates the switch and tells the listeners, which returning
        // true alone would not do.
        Cancel(entity, true);
        return true;
    }
    if (!HasUsableHandler()) {
        const HostChoice choice = switch_->ChooseHost(nullptr, BerthKindSet(), false, false);
        if (!choice.Found || choice.HostEntity == nullptr || choice.Host == nullptr) {
            WaitToRetry();
            return false;
        }
        host_ = choice.HostEntity->weak_from_this();
        handler_ = choice.Host;
    }
    const auto [handled, result] = countdown_.Step(false);
    if (handled) return result;

    SimEntity& host = *Host();
    // Asked again on every pass that gets here, also after a move, so a refusal at that point
    // leads back to the wait.
    if (!switch_->Activate(host, *handler_)) {
        WaitToRetry();
        return false;
    }
    if (handler_->MoveIntoPosition(*this, host, entity, countdown_)) {
        // Runs on each pass that still needs moving, so listeners can hear it several times in one
        // approach.
        for (HandlerApproachListener* listener : listeners_) listener->OnApproaching(entity, host, *handler_);
        return false;
    }
    handler_->QueueBerthAction(*this, host, entity, 0);
    return true;
}

void HandlerApproachAction::Cancel(SimEntity& entity, bool keepQueue) {
    // Deactivation comes first, so the listeners are called after the switch has been told to let
    // go.
    switch_->Deactivate();
    for (HandlerApproachListener* listener : listeners_) listener->OnApproachCancelled(entity);
    EntityAction::Cancel(entity, keepQueue);
}

Generator<TargetLineNode> HandlerApproachAction::TargetLineNodes(const SimEntity&) const {
    if (!lineColour_) co_return;
    std::shared_ptr<SimEntity> host = host_.lock();
    if (host == nullptr) host = givenHandlerEntity_.lock();
    if (host == nullptr) co_return;
    TargetLineNode line{CommandTarget::Entity(std::move(host)), *lineColour_};
    co_yield line;
}

} // namespace Veltor::Common
