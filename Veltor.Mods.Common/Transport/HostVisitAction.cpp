/*
 * Runs a visitor's stay at a berth host as a stage machine that Tick advances, with the visitor's
 * handler switch as the link to the clients. An accepted visit passes Approach and Start in one
 * tick, then holds in Wait until the clients agree or the host is gone, and End undoes what Start
 * set up. The host entity is held weakly and looked up again at each use, so losing it in
 * mid-visit ends the action.
 */
#include "Veltor.Mods.Common/Transport/HostVisitAction.h"

#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Transport/BerthHost.h"
#include "Veltor.Mods.Common/Transport/HandlerSwitch.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

HandlerSwitch& RequireSwitch(SimEntity& visitor) {
    HandlerSwitch* handlerSwitch = visitor.GetOrDefault<HandlerSwitch>();
    if (handlerSwitch == nullptr)
        throw NullReferenceError(fmt::format("{} has no handler switch to visit a host with.", visitor.ToString()));
    return *handlerSwitch;
}

} // namespace

// RequireSwitch runs in the initializer list, so a visitor without a switch throws before an
// action exists.
HostVisitAction::HostVisitAction(SimEntity& visitor, int32_t value, SimEntity& hostEntity, BerthHost& host,
                                 int32_t param, bool flag, bool secondFlag, Int3Offset offset, int32_t secondParam)
    : switch_(&RequireSwitch(visitor)), hostEntity_(hostEntity.weak_from_this()), host_(&host), value_(value),
      param_(param), flag_(flag), secondFlag_(secondFlag), offset_(offset), secondParam_(secondParam) {}

const TypeInfo& HostVisitAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HostVisitAction>("HostVisitAction").Base<EntityAction>();
    return info;
}

std::vector<CommandTarget> HostVisitAction::Targets() const {
    std::shared_ptr<SimEntity> host = hostEntity_.lock();
    if (host == nullptr) return {};
    return {CommandTarget::Entity(std::move(host))};
}

bool HostVisitAction::HostStands() const {
    const SimEntity* host = HostEntity();
    return host != nullptr && !host->IsDead() && host->InWorld();
}

bool HostVisitAction::Accepted(const SimEntity& hostEntity) const {
    return switch_->AnyClientAccepts(hostEntity, *host_, false, true);
}

bool HostVisitAction::Tick(SimEntity& entity) {
    if (IsCanceling()) return true;
    switch (stage_) {
    case Stage::Approach:
        // Start has not notified the clients yet, so a refusal here only deactivates the switch
        // and skips the notices that End sends.
        if (!HostStands() || !Accepted(*HostEntity())) {
            switch_->Deactivate();
            stage_ = Stage::Done;
            return true;
        }
        stage_ = Stage::Start;
        [[fallthrough]];
    case Stage::Start:
        if (HostStands() && Accepted(*HostEntity())) {
            SimEntity& host = *HostEntity();
            host_->SetServed(host, entity, *switch_);
            switch_->NotifyAll(entity, host, *host_);
            stage_ = Stage::Wait;
            return false;
        }
        End(entity);
        return true;
    case Stage::Wait:
        // A host that no longer stands bypasses the clients' vote, so they cannot hold the visitor
        // there.
        if (HostStands() && !switch_->AllHandlersAllow(entity, *HostEntity(), *host_)) return false;
        End(entity);
        return true;
    case Stage::End:
        End(entity);
        return true;
    case Stage::Done:
        return true;
    }
    return true;
}

void HostVisitAction::End(SimEntity& entity) {
    stage_ = Stage::Done;
    SimEntity* host = HostEntity();
    // The notices need a host entity to refer to; without one, deactivating the switch is all that
    // is left.
    if (host == nullptr) {
        switch_->Deactivate();
        return;
    }
    // A served slot that holds another visitor's switch is left alone.
    if (host_->ServedSwitch() == switch_) host_->ClearServed();
    switch_->NotifyAllAndDeactivate(entity, *host, *host_);
}

void HostVisitAction::Cancel(SimEntity& entity, bool keepQueue) {
    if (IsInterruptible()) {
        // From Wait on, host and clients know of the visit and need the full closing. Done is set
        // either way, so a second cancel closes nothing twice.
        if (stage_ == Stage::Wait || stage_ == Stage::End)
            End(entity);
        else if (stage_ != Stage::Done) {
            switch_->Deactivate();
            stage_ = Stage::Done;
        }
    }
    EntityAction::Cancel(entity, keepQueue);
}

} // namespace Veltor::Common
