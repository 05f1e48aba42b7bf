/*
 * Drives a boarding from Tick as a small state machine and puts the load itself off to the end of
 * the frame. Tick brings the target up to date, runs the queued child move, and acts on the stage
 * once TickChild reports that move done. TickApproach reserves room through TryReserve and passes
 * on to TickEntering, which either queues BoardAtFrameEnd or falls back to approaching. The
 * reservation ends in the hold's Load or in OnLastRun.
 */
#include "Veltor.Mods.Yarv2/Carrying/BoardCarrierAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Helpers/TargetResolution.h"
#include "Veltor.Mods.Common/Movement/Actions/EntryInterfaces.h"
#include "Veltor.Mods.Common/Movement/Actions/EntryPositionSource.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerObserver.h"
#include "Veltor.Mods.Yarv2/Carrying/CarriedEntity.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHold.h"

#include <algorithm>

namespace Veltor::Yarv2 {

namespace {

Common::EntityMover& RequireBoardingMover(SimEntity& entity) {
    auto* mover = entity.GetOrDefault<Common::EntityMover>();
    if (mover == nullptr) throw NullReferenceError("A boarding entity needs a mover.");
    return *mover;
}

CarriedEntity& RequireBoardingPassenger(SimEntity& entity) {
    auto* passenger = entity.GetOrDefault<CarriedEntity>();
    if (passenger == nullptr) throw NullReferenceError("A boarding entity needs a carried-entity component.");
    return *passenger;
}

// The carrier's entry position for the entering entity: its source's, else
// the carrier's centre.
std::optional<Int3Position> EntryPositionOf(const SimEntity& carrier, const SimEntity& entering) {
    if (const auto* source = carrier.GetOrDefault<Common::EntryPositionSource>())
        return source->EntryPosition(carrier, entering);
    if (carrier.Position() == nullptr) return std::nullopt;
    return carrier.CenterPosition();
}

bool BoardingNextTo(const SimEntity& entity, const CommandTarget& target) {
    if (entity.Position() == nullptr) return false;
    const std::vector<PackedCell> around = Common::CellsAroundTarget(entity.World(), target);
    return std::find(around.begin(), around.end(), entity.Location()) != around.end();
}

// An entity target whose Kind reads None, though its raw kind is still Entity, is built anew from
// the same entity. Targets of other kinds, and those without an entity, come back unchanged.
CommandTarget RefreshedEntityTarget(const CommandTarget& target) {
    if (target.Kind() == TargetKind::None && target.RawKind() == TargetKind::Entity && target.TargetEntity() != nullptr)
        return CommandTarget::Entity(target.TargetEntity());
    return target;
}

} // namespace

BoardCarrierAction::BoardCarrierAction(SimEntity& entity, CommandTarget target, std::optional<ArgbColor> colour)
    : mover_(&RequireBoardingMover(entity)), passenger_(&RequireBoardingPassenger(entity)), target_(std::move(target)),
      colour_(colour) {
    // Tick runs the child itself through TickChild. That lets it refresh the target and notice a
    // hidden carrier while a move is still under way.
    SetChildHasPriority(false);
}

Generator<Common::TargetLineNode> BoardCarrierAction::TargetLineNodes(const SimEntity&) const {
    if (!colour_) co_return;
    Common::TargetLineNode line{targetHidden_ ? lastKnownTarget_ : target_, *colour_};
    co_yield line;
}

bool BoardCarrierAction::Tick(SimEntity& entity) {
    bool hidden = false;
    if (const ParticipantObject* owner = entity.Owner())
        target_ = Common::ResolveTargetForViewer(target_, *owner, hidden);
    target_ = RefreshedEntityTarget(target_);
    if (hidden) {
        targetHidden_ = true;
    } else {
        // The place is kept as a position and not as the entity, so that it stays where the
        // carrier was last seen. While the target is hidden it is left alone.
        if (target_.Kind() == TargetKind::Entity) lastKnownTarget_ = CommandTarget::Position(target_.CenterPosition());
        targetHidden_ = !target_.IsValidFor(entity.Owner());
    }
    if (!IsCanceling() && targetHidden_ && stage_ == Entering) Cancel(entity, true);
    if (!TickChild(entity)) return false;
    // Finished is 3 and Boarded is 2: a passenger still here in stage 2 queues its way back, moves
    // to 3 and returns false, and a later tick ends the action here once that move is over.
    if (stage_ > Boarded) return true;
    switch (stage_) {
    case Approach: return TickApproach(entity);
    case Entering: return TickEntering(entity);
    default:
        if (Common::GroundMover* ground = Common::GroundMover::Of(entity)) QueueChild(ground->ReturnToCell(entity));
        stage_ = Finished;
        return false;
    }
}

bool BoardCarrierAction::TickApproach(SimEntity& entity) {
    if (IsCanceling()) return true;
    if (targetHidden_ && lastKnownTarget_.Kind() == TargetKind::None) return true;
    if (target_.Kind() != TargetKind::None && !BoardingNextTo(entity, targetHidden_ ? lastKnownTarget_ : target_)) {
        const CommandTarget& towards = targetHidden_ ? lastKnownTarget_ : target_;
        std::shared_ptr<EntityAction> move =
            mover_->MoveToTarget(entity, target_, towards.CenterPosition(), std::nullopt);
        if (move == nullptr) return true;
        QueueChild(std::move(move));
        return false;
    }
    if (targetHidden_ || target_.Kind() != TargetKind::Entity) return true;
    // False has two meanings here. A refusal has cancelled the action, so IsCanceling ends it; a
    // flying carrier that is not down yet leaves it running, and the next tick asks again, when
    // Reserve returns true at once for the same hold.
    if (!TryReserve(entity, *target_.TargetEntity())) return IsCanceling();
    stage_ = Entering;
    if (std::shared_ptr<EntityAction> move = mover_->MoveIntoTarget(entity, target_)) QueueChild(std::move(move));
    return false;
}

bool BoardCarrierAction::TickEntering(SimEntity& entity) {
    target_ = RefreshedEntityTarget(target_);
    SimEntity* carrier = target_.RawKind() == TargetKind::Entity ? target_.TargetEntity().get() : nullptr;
    const std::optional<Int3Position> entry =
        carrier != nullptr ? EntryPositionOf(*carrier, entity) : std::optional<Int3Position>();
    // The position must match exactly. An entry exists only together with a carrier, so the
    // dereference below needs no test of its own.
    if (!IsCanceling() && entry && entity.Position() != nullptr && entity.CenterPosition() == *entry &&
        target_.Kind() == TargetKind::Entity) {
        QueueBoarding(entity, *carrier);
        stage_ = Boarded;
        return false;
    }
    if (std::shared_ptr<EntityAction> move = mover_->MoveToTarget(entity, target_, entry, std::nullopt))
        QueueChild(std::move(move));
    // Missing the entry and being cancelled both lead back to approaching, which ends a cancelled
    // action and otherwise lines up a new attempt.
    stage_ = Approach;
    return false;
}

bool BoardCarrierAction::TryReserve(SimEntity& entity, SimEntity& carrier) {
    // Owning the carrier keeps the two raw component pointers taken from it usable for as long as
    // the action holds them.
    carrier_ = carrier.shared_from_this();
    hold_ = carrier.GetOrDefault<CarrierHold>();
    carrierFlightMover_ = Common::AirMover::Of(carrier);
    if (hold_ == nullptr || hold_->IsDisabled() || hold_->IsPaused() || !passenger_->Reserve(entity, *hold_)) {
        Cancel(entity, true);
        return false;
    }
    return carrierFlightMover_ == nullptr || carrierFlightMover_->IsAtLandingHeight();
}

void BoardCarrierAction::QueueBoarding(SimEntity& entity, SimEntity& carrier) {
    // The task owns the action, the passenger and the carrier, so all three last until the end of
    // the frame, even if the action is over by then.
    auto self = std::static_pointer_cast<BoardCarrierAction>(shared_from_this());
    entity.World().AddFrameEndTask([self, passenger = entity.shared_from_this(), target = carrier.shared_from_this()](
                                       SimulationWorld& world) { BoardAtFrameEnd(world, *passenger, *target, *self); });
}

void BoardCarrierAction::BoardAtFrameEnd(SimulationWorld& world, SimEntity& passenger, SimEntity& carrier,
                                         BoardCarrierAction& action) {
    // Both sides are tested again, as other events of the frame may have killed or removed either
    // of them since the task was queued.
    if (passenger.IsDead() || passenger.Disposed() || !passenger.InWorld()) return;
    if (action.carrier_.get() != &carrier || action.hold_ == nullptr) return;
    if (carrier.IsDead() || carrier.Disposed() || !carrier.InWorld()) return;
    for (const Common::EntryAcceptor& acceptor : carrier.All<Common::EntryAcceptor>())
        if (!acceptor.AcceptsEntry(carrier, passenger)) return;
    if (!action.hold_->HasOrFits(passenger)) return;
    for (Common::CargoLoadingNotified& n : carrier.All<Common::CargoLoadingNotified>())
        n.OnPassengerBoarding(carrier, passenger);
    // Load books the passenger in but does not take it off the map; removing it from the world is
    // this caller's part.
    action.hold_->Load(passenger);
    world.RemoveEntity(passenger);
}

void BoardCarrierAction::OnLastRun(SimEntity& entity) {
    // A boarding that did not end inside gives its room back.
    if (passenger_->ReservedHold() != nullptr && (hold_ == nullptr || !hold_->Carries(entity)))
        passenger_->Unreserve(entity);
}

const TypeInfo& BoardCarrierAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BoardCarrierAction>("BoardCarrierAction")
                                      .Base<EntityAction>()
                                      .Interface<Common::TargetLineSource>();
    return info;
}

} // namespace Veltor::Yarv2
