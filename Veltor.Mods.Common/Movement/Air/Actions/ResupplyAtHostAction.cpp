/*
 * Repairs and refills an entity at a host, walking a ground entity there first. The constructor
 * decides once what is needed and stores it as flags in needs_; Tick clears the flags as the work
 * is done and ends when none is left. Listeners on the host and on the entity hear of the start,
 * each working tick and a cancel. EndResupply decides what happens to a flyer's reservation at the
 * host. Money for repairs comes from the account of the entity's owner.
 */
#include "Veltor.Mods.Common/Movement/Air/Actions/ResupplyAtHostAction.h"

#include "Veltor.Game/Simulation/DamageRecord.h"
#include "Veltor.Game/Simulation/HealthSource.h"
#include "Veltor.Game/Simulation/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Components/ResourceAccount.h"
#include "Veltor.Mods.Common/Movement/Actions/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/LandingReservation.h"
#include "Veltor.Mods.Common/Movement/Air/ResupplyInterfaces.h"
#include "Veltor.Mods.Common/Movement/Air/ServiceHostSources.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/GroundMover.h"
#include "Veltor.Mods.Common/Movement/GroundMoverConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// The pointers are gathered once, when the action is created, so components are not looked up
// again each tick.
template <class T>
std::vector<T*> Collect(const SimEntity& entity) {
    std::vector<T*> found;
    for (T& item : entity.All<T>()) found.push_back(&item);
    return found;
}

EntityMover& RequireMover(const SimEntity& entity) {
    EntityMover* mover = entity.GetOrDefault<EntityMover>();
    if (mover == nullptr) throw InvalidCastError(fmt::format("{} has no mover to resupply with.", entity.ToString()));
    return *mover;
}

// Null when the entity has no owner, the owner has no entity of its own, or that entity holds no
// account. Repairs that cost something then wait, while free ones go ahead.
ResourceAccount* AccountOf(const SimEntity& entity) {
    const ParticipantObject* owner = entity.Owner();
    SimEntity* ownerEntity = owner != nullptr ? owner->ParticipantEntity() : nullptr;
    return ownerEntity != nullptr ? ownerEntity->GetOrDefault<ResourceAccount>() : nullptr;
}

bool Lists(const std::set<std::string>& kinds, const SimEntity& host) { return kinds.contains(host.DescriptorName()); }

} // namespace

ResupplyAtHostAction::ResupplyAtHostAction(SimEntity& entity, SimEntity& host, int32_t closeEnough, bool stayOnHost)
    : health_(entity.GetOrDefault<HealthSource>()),
      hostRepairers_(Collect<HostRepairer>(host)),
      host_(CommandTarget::Entity(host.shared_from_this())),
      repairableBy_(entity.GetOrDefault<RepairHostSource>()),
      repairableNear_(entity.GetOrDefault<NearbyRepairHostSource>()),
      rearmable_(entity.GetOrDefault<RefillHostSource>()),
      hostListeners_(Collect<ResupplyHostListener>(host)),
      hostStartListeners_(Collect<HostResupplyStartListener>(host)),
      entityStartListeners_(Collect<ResupplyStartListener>(entity)),
      entityMoveListeners_(Collect<ResupplyMoveListener>(entity)),
      mover_(&RequireMover(entity)),
      flyingMover_(AirMover::Of(entity)),
      ownerAccount_(AccountOf(entity)),
      countdown_(entity.World(), GroundMover::Of(entity)),
      closeEnough_(closeEnough),
      stayOnHost_(stayOnHost) {
    countdown_.SetRetryAfterGivingUp(true);
    // A flying mover's colour is preferred; the ground mover is asked only if there is none.
    if (flyingMover_ != nullptr)
        lineColour_ = flyingMover_->Config().TargetLineColour;
    else if (const GroundMover* ground = GroundMover::Of(entity))
        lineColour_ = ground->Config().TargetLineColour;

    // Repair needs all of this: health in a state other than 1, a host with at least one repairer,
    // and the host's descriptor name in one of the entity's two repair lists.
    if (health_ != nullptr && health_->DamageState() != 1 && !hostRepairers_.empty() &&
        ((repairableBy_ != nullptr && Lists(repairableBy_->RepairHosts(), host)) ||
         (repairableNear_ != nullptr && Lists(repairableNear_->NearbyRepairHosts(), host)))) {
        repairRequested_ = true;
        needs_ |= RepairNeeded;
    }
    if (rearmable_ != nullptr && Lists(rearmable_->RefillHosts(), host) && rearmable_->AnyElementNotFull())
        needs_ |= RefillNeeded;
}

const TypeInfo& ResupplyAtHostAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ResupplyAtHostAction>("ResupplyAtHostAction")
                                      .Base<EntityAction>()
                                      .Interface<TargetLineSource>()
                                      .Interface<StopExemptAction>();
    return info;
}

bool ResupplyAtHostAction::InRange(const SimEntity& entity, const SimEntity& host) const {
    // A negative distance switches the test off and counts the entity as in range wherever it is.
    if (closeEnough_ < 0) return true;
    if (repairableNear_ != nullptr) return host_.IsInRange(entity.CenterPosition(), WorldLength(closeEnough_));
    // Compared without height and in 64 bits, since squared distances soon outgrow 32.
    const Int3Offset d = host.CenterPosition() - entity.CenterPosition();
    return d.HorizontalLengthSquared() <= int64_t{closeEnough_} * closeEnough_;
}

void ResupplyAtHostAction::TellHostListeners(SimEntity& host, SimEntity& entity, int32_t needs) const {
    for (ResupplyHostListener* listener : hostListeners_) listener->ResupplyTicked(host, entity, needs);
}

bool ResupplyAtHostAction::Tick(SimEntity& entity) {
    // A repair step that has been carried out still has its delay served before a cancel takes
    // effect.
    if (IsCanceling() && repairDelay_ > 0) {
        --repairDelay_;
        return false;
    }
    SimEntity* host = host_.TargetEntity().get();
    bool inRange = false;
    bool lost = false;
    if (host != nullptr && host->InWorld() && !host->Disposed() && !host->IsDead()) {
        inRange = InRange(entity, *host);
    } else {
        // The host is gone, so the action cancels itself but asks to keep the actions queued
        // behind it.
        if (!IsCanceling()) Cancel(entity, true);
        lost = true;
    }

    if (lost || IsCanceling()) {
        // Needs of 0 tell a host that still exists that it has nothing more to do for this entity.
        // A lost host is not touched. If the entity was cancelled on its way and is still out of
        // range, no reservation is changed.
        if (!lost) TellHostListeners(*host, entity, 0);
        if (lost || inRange) EndResupply(entity, lost);
        return true;
    }

    const auto [handled, result] = countdown_.Step(false);
    // While the countdown handles the tick, its result is the result of this action and nothing
    // below runs.
    if (handled) return result;

    if (needs_ != 0) {
        // Only an entity without a flying mover is sent walking; a flyer is served from where it
        // is. The child move brings the entity nearer, and a later tick tests the range again.
        if (!inRange && flyingMover_ == nullptr) {
            countdown_.Arm();
            std::shared_ptr<EntityAction> move =
                repairableNear_ != nullptr
                    ? mover_->MoveWithinRange(entity, host_, WorldLength::Zero, WorldLength(closeEnough_),
                                              std::nullopt, lineColour_)
                    : mover_->MoveToTarget(entity, host_, std::nullopt, lineColour_);
            if (move != nullptr) QueueChild(std::move(move));
            const int64_t distance = (host->CenterPosition() - entity.CenterPosition()).LengthSquared();
            for (ResupplyMoveListener* listener : entityMoveListeners_) {
                // The first listener that accepts the distance is told and the rest are passed
                // over. The distance handed to them is squared.
                if (!listener->AcceptsMove(entity, distance)) continue;
                listener->MovingToHost(entity, host->Location());
                break;
            }
            return false;
        }
        // Runs once, on the first tick that gets here with needs left. The host's listeners come
        // first and see needs_ before any work has reduced it.
        if (!started_) {
            started_ = true;
            for (ResupplyHostListener* listener : hostListeners_) listener->ResupplyStarted(*host, entity, needs_);
            for (ResupplyStartListener* listener : entityStartListeners_) listener->ResupplyStarted(entity, *host);
            for (HostResupplyStartListener* listener : hostStartListeners_)
                listener->HostResupplyStarted(*host, entity);
        }
    }

    if ((needs_ & RepairNeeded) != 0) RepairStep(entity);
    if ((needs_ & RefillNeeded) != 0) {
        auto* countdown = dynamic_cast<RefillCountdown*>(rearmable_);
        // A source without a countdown counts as refilled at once; otherwise the flag stays until
        // TickRefill returns true.
        if (countdown == nullptr || countdown->TickRefill(entity, *host)) needs_ &= ~RefillNeeded;
    }

    // Told after the work of this tick, so the last call before the end carries 0. An action that
    // had no needs from the start makes that one call and ends without any start notice.
    TellHostListeners(*host, entity, needs_);
    if (needs_ == 0) {
        EndResupply(entity, false);
        return true;
    }
    return false;
}

// Carries out one repair step, then waits. With a delay of 24 the next 24 calls only count down
// and the 25th repairs again. The terms are asked for anew at each step, from the first repairer
// of the host.
void ResupplyAtHostAction::RepairStep(SimEntity& entity) {
    if (repairDelay_ > 0) {
        --repairDelay_;
        return;
    }
    SimEntity* host = host_.TargetEntity().get();
    // Dead, already in state 1, or nobody left to do the work: the flag is dropped so that the
    // action can finish.
    if (health_ == nullptr || health_->IsDead() || health_->DamageState() == 1 || host == nullptr ||
        hostRepairers_.empty()) {
        needs_ &= ~RepairNeeded;
        return;
    }
    const RepairTerms terms = hostRepairers_.front()->RepairTermsFor(*host, entity);
    // Without the money the entity waits at the host until the owner has it.
    if (terms.Cost > 0 && (ownerAccount_ == nullptr || !ownerAccount_->TakeCash(terms.Cost, true))) return;
    if (terms.HitPoints > 0)
        health_->ApplyDamage(entity, host, DamageRecord(DamageKindSet(), -terms.HitPoints), true);
    // A negative delay is raised to 0, which allows a step on each tick.
    repairDelay_ = std::max(terms.Delay, 0);
    if (health_->DamageState() == 1) needs_ &= ~RepairNeeded;
}

// Settles a flyer's reservation; an entity without a flying mover has none. A lost host means the
// reservation is released from the flyer's side. If the flyer has reserved some other host or
// none, nothing is changed, so a place held elsewhere survives.
void ResupplyAtHostAction::EndResupply(SimEntity&, bool lost) {
    if (flyingMover_ == nullptr) return;
    SimEntity* host = host_.TargetEntity().get();
    if (lost || host == nullptr || flyingMover_->ReservedHost() != host) {
        if (lost) flyingMover_->ReleaseReservation();
        return;
    }
    // A flyer that stays keeps its place but marks it as one it will yield.
    if (stayOnHost_) {
        flyingMover_->MarkReservationYieldable();
        return;
    }
    // When the host manages its landing place itself, the release goes through the host's
    // component; otherwise the flyer drops its own reservation.
    if (LandingReservation* pad = host->GetOrDefault<LandingReservation>()) {
        pad->Release(*host);
    } else {
        flyingMover_->ReleaseReservation();
    }
}

// Ground moves in the child chain are cancelled first, one by one with an extra argument, before
// the base class cancels the action as a whole.
void ResupplyAtHostAction::Cancel(SimEntity& entity, bool keepQueued) {
    if (std::shared_ptr<EntityAction> child = ChildAction()) {
        std::vector<std::shared_ptr<EntityAction>> moves;
        // The moves are collected as shared pointers first, so that cancelling one can neither
        // destroy another nor disturb the walk along the chain.
        for (GroundMoveAction* move : child->ActionsOfType<GroundMoveAction>(true))
            moves.push_back(std::static_pointer_cast<EntityAction>(move->shared_from_this()));
        for (const std::shared_ptr<EntityAction>& move : moves)
            static_cast<GroundMoveAction&>(*move).Cancel(entity, false, true);
    }
    for (ResupplyMoveListener* listener : entityMoveListeners_) listener->ResupplyCancelled(entity);
    EntityAction::Cancel(entity, keepQueued);
}

// While steps of its own are left (the walk to the host), their lines in
// chain order, each child read when its turn comes; then the line to the
// host.
Generator<TargetLineNode> ResupplyAtHostAction::TargetLineNodes(const SimEntity& entity) const {
    bool listedChild = false;
    for (std::shared_ptr<EntityAction> child = ChildAction(); child != nullptr; child = child->NextAction()) {
        listedChild = true;
        for (const TargetLineNode& line : TargetLineNodesOf(child, entity)) co_yield line;
    }
    // The line to the host appears only when no child was listed and a colour is known.
    if (listedChild || !lineColour_) co_return;
    TargetLineNode line{host_, *lineColour_};
    co_yield line;
}

} // namespace Veltor::Common
