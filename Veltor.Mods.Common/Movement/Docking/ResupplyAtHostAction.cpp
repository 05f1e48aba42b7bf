/*
 * Brings an entity to a host, has it mended and refilled there and sends it on its way. The
 * constructor works out the needs as bits in needs_ and collects the menders and listeners of both
 * sides for the later steps. Tick then walks a ground entity into range, announces the start once
 * and lets MendStep and the refill countdown clear their bits. When no bit is left, the host is
 * lost or the action is cancelled within range, Finish queues the way out and tells the service
 * listeners.
 */
#include "Veltor.Mods.Common/Movement/Docking/ResupplyAtHostAction.h"

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Accounts/ParticipantExperience.h"
#include "Veltor.Mods.Common/Movement/Docking/ExitWaypoints.h"
#include "Veltor.Mods.Common/Health/HitPointsSource.h"
#include "Veltor.Mods.Common/Movement/Docking/HostMendable.h"
#include "Veltor.Mods.Common/Movement/Docking/HostMender.h"
#include "Veltor.Mods.Common/Movement/Docking/ServiceListeners.h"
#include "Veltor.Mods.Common/Accounts/DescriptorValue.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/TypeValueHolder.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/LandingReservation.h"
#include "Veltor.Mods.Common/Movement/Docking/ResupplyInterfaces.h"
#include "Veltor.Mods.Common/Movement/Docking/ServiceHostSources.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

template <class T>
std::vector<T*> Collect(const SimEntity& entity) {
    std::vector<T*> found;
    for (T& item : entity.All<T>()) found.push_back(&item);
    return found;
}

EntityMover& ResupplyAtHostActionRequireMover(const SimEntity& entity) {
    EntityMover* mover = entity.GetOrDefault<EntityMover>();
    if (mover == nullptr) throw InvalidCastError(fmt::format("{} has no mover to resupply with.", entity.ToString()));
    return *mover;
}

ResourceAccount* AccountOf(const SimEntity& entity) {
    const ParticipantObject* owner = entity.Owner();
    SimEntity* ownerEntity = owner != nullptr ? owner->ParticipantEntity() : nullptr;
    return ownerEntity != nullptr ? ownerEntity->GetOrDefault<ResourceAccount>() : nullptr;
}

bool ResupplyAtHostActionLists(const std::set<std::string>& kinds, const SimEntity& host) {
    return kinds.contains(host.DescriptorName());
}

__extension__ using Int128 = __int128;

// The channel of the mending notices.
constexpr std::string_view ResupplyAtHostActionNoticeChannel = "Speech";

// The value of the entity's kind: from its descriptor, else from the value
// its kind gave it as a component.
int32_t ValueOf(const SimEntity& entity) {
    if (entity.Descriptor() != nullptr) return DescriptorValue(entity);
    const TypeValueHolder* holder = entity.GetOrDefault<TypeValueHolder>();
    return holder != nullptr ? holder->Value() : 0;
}

int32_t MaxHitPointsOf(const SimEntity& entity) {
    if (const HitPointsSource* source = entity.GetOrDefault<HitPointsSource>()) return source->MaxHitPoints();
    if (const Health* health = entity.GetOrDefault<Health>()) return health->MaxHitPoints();
    throw NullReferenceError(fmt::format("{} has no hit points to mend.", entity.ToString()));
}

// The notices are kept on the world entity, and the owner of the given entity is the one
// addressed. Sound and text are independent: an empty one is left out and the other is still
// given.
void Notify(const SimEntity& entity, const std::string& sound, const std::string& text) {
    const ParticipantObject* owner = entity.Owner();
    SimEntity* worldEntity = entity.World().WorldEntity();
    if (owner == nullptr || worldEntity == nullptr) return;
    ParticipantNotices* notices = worldEntity->GetOrDefault<ParticipantNotices>();
    if (notices == nullptr) return;
    if (!sound.empty())
        notices->PlayNotification(*owner, ResupplyAtHostActionNoticeChannel, sound, owner->FactionName());
    if (!text.empty()) notices->ShowTextNotification(*owner, text);
}

} // namespace

ResupplyAtHostAction::ResupplyAtHostAction(SimEntity& entity, SimEntity& host, int32_t closeEnough, bool stayOnHost)
    : health_(entity.GetOrDefault<HealthSource>()), hostMenders_(Collect<HostMender>(host)),
      host_(CommandTarget::Entity(host.shared_from_this())), repairableBy_(entity.GetOrDefault<RepairHostSource>()),
      repairableNear_(entity.GetOrDefault<NearbyRepairHostSource>()),
      rearmable_(entity.GetOrDefault<RefillHostSource>()), hostListeners_(Collect<ResupplyHostListener>(host)),
      hostStartListeners_(Collect<HostResupplyStartListener>(host)),
      entityStartListeners_(Collect<ResupplyStartListener>(entity)),
      entityMoveListeners_(Collect<ResupplyMoveListener>(entity)), serviceListeners_(Collect<ServiceListener>(entity)),
      hostServiceListeners_(Collect<HostServiceListener>(host)), mover_(&ResupplyAtHostActionRequireMover(entity)),
      flyingMover_(AirMover::Of(entity)), ownerAccount_(AccountOf(entity)),
      countdown_(entity.World(), GroundMover::Of(entity)), closeEnough_(closeEnough), stayOnHost_(stayOnHost),
      entityValue_(ValueOf(entity)) {
    countdown_.SetRetryAfterGivingUp(true);
    if (flyingMover_ != nullptr)
        lineColour_ = flyingMover_->Config().TargetLineColour;
    else if (const GroundMover* ground = GroundMover::Of(entity))
        lineColour_ = ground->Config().TargetLineColour;

    // Mended at the host when the entity's list of hosts (else its list of
    // hosts that mend from nearby) names this one.
    const bool listed =
        repairableBy_ != nullptr
            ? ResupplyAtHostActionLists(repairableBy_->RepairHosts(), host)
            : repairableNear_ != nullptr && ResupplyAtHostActionLists(repairableNear_->NearbyRepairHosts(), host);
    // The nearby list counts only when the entity has no RepairHostSource at all. With repairpad
    // in the first list and repairbay in the nearby one, a repairbay host is checked against the
    // first list only and mends nothing. State 1 is the state at which MendStep ends the mending,
    // so starting in it sets no need.
    if (health_ != nullptr && health_->DamageState() != 1 && !hostMenders_.empty() && listed) {
        // Stays set after the need bit is cleared: Finish uses it to send a flyer off.
        mendingApplies_ = true;
        needs_ |= RepairNeeded;
    }
    if (rearmable_ != nullptr && ResupplyAtHostActionLists(rearmable_->RefillHosts(), host) &&
        rearmable_->AnyElementNotFull())
        needs_ |= RefillNeeded;
}

const TypeInfo& ResupplyAtHostAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ResupplyAtHostAction>("ResupplyAtHostAction")
                                      .Base<EntityAction>()
                                      .Interface<TargetLineSource>()
                                      .Interface<StopExemptAction>();
    return info;
}

// A negative closeEnough_ accepts any distance. An entity mended from nearby is measured by the
// target itself, any other by the horizontal distance between centres, compared in squares with
// the edge included: with 512, an offset of (300, 400) gives 250000 against 262144 and is in
// range.
bool ResupplyAtHostAction::InRange(const SimEntity& entity, const SimEntity& host) const {
    if (closeEnough_ < 0) return true;
    if (repairableNear_ != nullptr) return host_.IsInRange(entity.CenterPosition(), WorldLength(closeEnough_));
    const Int3Offset d = host.CenterPosition() - entity.CenterPosition();
    return d.HorizontalLengthSquared() <= int64_t{closeEnough_} * closeEnough_;
}

void ResupplyAtHostAction::TellHostListeners(SimEntity& host, SimEntity& entity, int32_t needs) const {
    for (ResupplyHostListener* listener : hostListeners_) listener->ResupplyTicked(host, entity, needs);
}

bool ResupplyAtHostAction::Tick(SimEntity& entity) {
    // A cancelled action still waits out the pause after the last step. Cancelled right after a
    // step with an interval of 7, it spends 7 more ticks here before it can end.
    if (IsCanceling() && mendCountdown_ > 0) {
        --mendCountdown_;
        return false;
    }
    SimEntity* host = host_.TargetEntity().get();
    bool inRange = false;
    bool lost = false;
    if (host != nullptr && host->InWorld() && !host->Disposed() && !host->IsDead()) {
        inRange = InRange(entity, *host);
    } else {
        if (!IsCanceling()) Cancel(entity, true);
        lost = true;
    }

    if (lost || IsCanceling()) {
        // A lost host may be null, so only a host still there is told that the needs are 0.
        // Cancelled out of range, the entity is not at the host and needs no way out, so Finish is
        // skipped.
        if (!lost) TellHostListeners(*host, entity, 0);
        if (lost || inRange) Finish(entity, lost);
        return true;
    }

    const auto [handled, result] = countdown_.Step(false);
    if (handled) return result;

    if (needs_ != 0) {
        // A flyer is not moved by this branch: whatever the range says, it goes on to the service
        // below.
        if (!inRange && flyingMover_ == nullptr) {
            countdown_.Arm();
            std::shared_ptr<EntityAction> move =
                repairableNear_ != nullptr
                    ? mover_->MoveWithinRange(entity, host_, WorldLength::Zero, WorldLength(closeEnough_), std::nullopt,
                                              lineColour_)
                    : mover_->MoveToTarget(entity, host_, std::nullopt, lineColour_);
            if (move != nullptr) QueueChild(std::move(move));
            const int64_t distance = (host->CenterPosition() - entity.CenterPosition()).LengthSquared();
            for (ResupplyMoveListener* listener : entityMoveListeners_) {
                if (!listener->AcceptsMove(entity, distance)) continue;
                listener->MovingToHost(entity, host->Location());
                break;
            }
            return false;
        }
        if (!started_) {
            started_ = true;
            for (ResupplyHostListener* listener : hostListeners_) listener->ResupplyStarted(*host, entity, needs_);
            for (ResupplyStartListener* listener : entityStartListeners_) listener->ResupplyStarted(entity, *host);
            for (HostResupplyStartListener* listener : hostStartListeners_)
                listener->HostResupplyStarted(*host, entity);
        }
    }

    if ((needs_ & RepairNeeded) != 0) MendStep(entity);
    if ((needs_ & RefillNeeded) != 0) {
        // Asks the same object for a second interface. Without it there is nothing to tick and the
        // need is dropped at once; with it the need lasts until TickRefill returns true.
        auto* countdown = dynamic_cast<RefillCountdown*>(rearmable_);
        if (countdown == nullptr || countdown->TickRefill(entity, *host)) needs_ &= ~RefillNeeded;
    }

    TellHostListeners(*host, entity, needs_);
    if (needs_ == 0) {
        Finish(entity, false);
        return true;
    }
    return false;
}

// Value 1000, 50 percent, heal 10 and maximum 400 give 500000 / 40000, cut from 12.5 to 12. With
// value 100 and maximum 4000 the quotient is 50000 / 400000, which is 0 and is raised to 1. A
// value or percentage of 0 is free and returns before the maximum is looked at.
int32_t ResupplyAtHostAction::MendCost(int32_t entityValue, int32_t valuePercent, int32_t heal, int32_t maxHitPoints) {
    const Int128 p = static_cast<Int128>(entityValue) * valuePercent;
    if (p == 0) return 0;
    if (maxHitPoints == 0) throw DivideByZeroError("A mending step is charged against a maximum of 0 hit points.");
    // The product passes 64 bits for large values; the price saturates.
    const Int128 cost = p * heal / (static_cast<Int128>(maxHitPoints) * 100);
    const Int128 clamped = std::clamp<Int128>(cost, INT32_MIN, INT32_MAX);
    return std::max(static_cast<int32_t>(clamped), 1);
}

// Does at most one step for the first usable mender in collected order, checking in turn for a
// mender, for full health, for the pause between steps and for payment. The RepairNeeded bit is
// cleared only when the entity is whole or no mender is left to wait for.
void ResupplyAtHostAction::MendStep(SimEntity& entity) {
    HostMender* mender = nullptr;
    for (HostMender* candidate : hostMenders_)
        if (candidate->IsUsable()) {
            mender = candidate;
            break;
        }
    if (mender == nullptr) {
        const bool anyPaused =
            std::any_of(hostMenders_.begin(), hostMenders_.end(), [](const HostMender* m) { return m->Paused(); });
        // A paused mender may resume, so the need stands and the entity waits; with none paused,
        // mending is given up while a refill can go on.
        if (!anyPaused) needs_ &= ~RepairNeeded;
        return;
    }
    const HostMenderConfig& config = mender->Config();
    SimEntity* host = host_.TargetEntity().get();
    if (health_ == nullptr) throw NullReferenceError(fmt::format("{} has no health to mend.", entity.ToString()));

    // Comes before the countdown, so full health ends the mending at once instead of after the
    // rest of the interval.
    if (health_->DamageState() == 1) {
        const ParticipantObject* hostOwner = host != nullptr ? host->Owner() : nullptr;
        if (hostOwner != nullptr && hostOwner != entity.Owner())
            if (SimEntity* ownerEntity = hostOwner->ParticipantEntity())
                if (ParticipantExperience* experience = ownerEntity->GetOrDefault<ParticipantExperience>())
                    experience->Add(config.OwnerReward);
        Notify(entity, config.DoneSound, config.DoneText);
        needs_ &= ~RepairNeeded;
        return;
    }
    // An interval of 7 is counted down over 7 ticks and the tick after them does the next step, so
    // steps start 8 ticks apart.
    if (mendCountdown_ != 0) {
        --mendCountdown_;
        return;
    }

    // Only a HostMendable carries an override; for another source, or none, the cast gives null
    // and the config's amount is used. An override of 25 replaces a HealAmount of 10, and one of 0
    // leaves it.
    const HostMendable* mendable = dynamic_cast<const HostMendable*>(repairableBy_);
    const int32_t heal =
        mendable != nullptr && mendable->HealAmountOverride() > 0 ? mendable->HealAmountOverride() : config.HealAmount;
    // Tested here as well as in MendCost, so that a free step never asks for the maximum hit
    // points, which could throw.
    const int32_t cost = int64_t{entityValue_} * config.ValuePercent == 0
                             ? 0
                             : MendCost(entityValue_, config.ValuePercent, heal, MaxHitPointsOf(entity));
    if (!mendStarted_) {
        mendStarted_ = true;
        Notify(entity, config.StartSound, config.StartText);
    }
    if (cost > 0) {
        if (ownerAccount_ == nullptr)
            throw NullReferenceError(
                fmt::format("The owner of {} has no account to pay for mending.", entity.ToString()));
        // A refused payment heals nothing and sets a wait of 1: the next tick counts it down and
        // the one after tries again.
        if (!ownerAccount_->TakeCash(cost, true)) {
            mendCountdown_ = 1;
            return;
        }
    }
    entity.ApplyDamage(host, DamageRecord(config.HealKinds, -heal));
    mendCountdown_ = config.StepInterval;
}

void ResupplyAtHostAction::Finish(SimEntity& entity, bool targetLost) {
    SimEntity* host = host_.TargetEntity().get();
    // Null for a lost host, so queueWaypointMoves, which reads the cells through this pointer,
    // must run only when hasWaypoints is true.
    const ExitWaypoints* waypoints = targetLost || host == nullptr ? nullptr : host->GetOrDefault<ExitWaypoints>();
    const bool hasWaypoints = waypoints != nullptr && !waypoints->Cells().empty();
    const std::shared_ptr<EntityAction> current = entity.CurrentAction();
    if (current == nullptr)
        throw NullReferenceError(fmt::format("{} finishes a service while it runs no action.", entity.ToString()));
    const std::shared_ptr<EntityAction> later = current->NextAction();
    // Moves out by the waypoints skip the host itself, unless the entity is
    // mended from beside it.
    const SimEntity* ignored = repairableNear_ != nullptr ? nullptr : host;
    auto queueWaypointMoves = [&](bool evaluateNearest, std::optional<ArgbColor> colour) {
        countdown_.Arm();
        for (PackedCell cell : waypoints->Cells()) {
            EntityMover* mover = mover_;
            std::shared_ptr<SimEntity> avoid =
                ignored != nullptr ? std::const_pointer_cast<SimEntity>(ignored->shared_from_this()) : nullptr;
            // One child for each cell, in order. The move itself is made only when the child calls
            // the function, so everything it needs is captured by value, and the shared pointer
            // keeps the ignored host's object in existence until then.
            QueueChild(std::make_shared<ScanAndAttackAction>(
                entity,
                [mover, cell, avoid, evaluateNearest, colour](SimEntity& self) -> std::shared_ptr<EntityAction> {
                    if (GroundMover* ground = GroundMover::Of(self))
                        return ground->MoveTo(cell, 1, avoid.get(), evaluateNearest, colour);
                    return mover->MoveToTarget(self, CommandTarget::Cell(*self.World().Map(), cell, 0), std::nullopt,
                                               colour);
                },
                false));
        }
    };

    if (flyingMover_ != nullptr) {
        // Having come to be mended forces a flyer off even with stayOnHost_ set; one that came
        // only to refill stays if stayOnHost_ is set or its config does not ask it to leave.
        const bool leave = mendingApplies_ || targetLost || (!stayOnHost_ && flyingMover_->Config().LeaveAfterService);
        if (!leave) {
            flyingMover_->MarkReservationYieldable();
        } else {
            if (later != nullptr || !hasWaypoints)
                QueueChild(std::make_shared<ClimbToCruiseAction>(entity));
            else
                queueWaypointMoves(false, flyingMover_->Config().TargetLineColour);
            flyingMover_->ReleaseReservation();
        }
    } else if (!stayOnHost_ && !targetLost) {
        countdown_.Arm();
        // Decides on a last move to the host. There is none for an entity mended from nearby, none
        // when the waypoints were queued, and none when the next action is another resupply; a
        // ground entity mended on the host with an empty queue and no waypoints gets one.
        bool targetMove = false;
        if (later != nullptr)
            targetMove = repairableNear_ == nullptr && !IsOfType<ResupplyAtHostAction>(later.get());
        else if (hasWaypoints)
            queueWaypointMoves(true, lineColour_);
        else
            targetMove = repairableNear_ == nullptr;
        if (targetMove)
            if (std::shared_ptr<EntityAction> move = mover_->MoveToTarget(entity, host_, std::nullopt, std::nullopt))
                QueueChild(std::move(move));
    }

    if (host == nullptr) return;
    for (ServiceListener* listener : serviceListeners_) listener->OnServiced(entity, *host);
    for (HostServiceListener* listener : hostServiceListeners_) listener->OnServicedEntity(*host, entity);
}

void ResupplyAtHostAction::Cancel(SimEntity& entity, bool keepQueued) {
    if (std::shared_ptr<EntityAction> child = ChildAction()) {
        // Gathered as shared pointers first, because cancelling a move may change the child chain
        // being walked and drop its last owner.
        std::vector<std::shared_ptr<EntityAction>> moves;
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
    // Any child suppresses the host's line, even one that yields no lines itself. The colour is
    // set in the constructor only for flying and ground movers; without it there is no line
    // either.
    if (listedChild || !lineColour_) co_return;
    TargetLineNode line{host_, *lineColour_};
    co_yield line;
}

} // namespace Veltor::Common
