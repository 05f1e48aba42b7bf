/*
 * Works a single resource cell until the carrier is full, the cell gives nothing more or the
 * action is cancelled. Each Tick takes the first step that is still needed: move to the cell, turn
 * to an allowed facing, or take one unit and wait. It queues that step as a child and returns
 * false, and true ends the action. A claim on the cell may be held meanwhile, and every way out
 * goes through ReleaseClaim.
 */
#include "Veltor.Mods.Common/Transport/Gathering/GatherAtCellAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Geometry/FacingMath.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Interfaces/ResourceClaimLayer.h"
#include "Veltor.Mods.Common/Movement/Actions/TurnAction.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Transport/Gathering/GatherListener.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGatherer.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

EntityMover& GatherAtCellActionRequireMover(SimEntity& entity) {
    EntityMover* mover = entity.GetOrDefault<EntityMover>();
    if (mover == nullptr) throw NullReferenceError(fmt::format("{} has no mover to gather with.", entity.ToString()));
    return *mover;
}

} // namespace

// The claims and resources are read through carrier_, so carrier_ has to be declared before them
// in the class. The mover is required, while the facing, quantizer, claims and resources may be
// null and are tested before use.
GatherAtCellAction::GatherAtCellAction(SimEntity& entity, PackedCell cell)
    : carrier_(&ResourceGatherer::Require(entity)), facing_(entity.GetOrDefault<FacingMover>()),
      claims_(carrier_->Claims()), resources_(carrier_->Resources()), quantizer_(entity.GetOrDefault<ModelFrameView>()),
      move_(&GatherAtCellActionRequireMover(entity)), retryHelper_(entity.World(), GroundMover::Of(entity)),
      cell_(cell) {
    for (GatherListener& listener : entity.All<GatherListener>()) listeners_.push_back(&listener);
    retryHelper_.SetRetryAfterGivingUp(true);
    retryHelper_.SetDelayRange(20, 31);
}

const TypeInfo& GatherAtCellAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<GatherAtCellAction>("GatherAtCellAction").Base<EntityAction>().Interface<TargetLineSource>();
    return info;
}

void GatherAtCellAction::OnFirstRun(SimEntity& entity) {
    // A refused claim still works the cell, as the search let it through;
    // only a claim actually held is released later.
    if (claims_ != nullptr) holdsClaim_ = claims_->ForKey(entity, cell_);
}

// Can be reached from Cancel, the last run and the entity's destruction, and the flag lets only
// the first of them through. Unregister is given the entity and no cell, so a repeated call could
// drop a claim made since.
void GatherAtCellAction::ReleaseClaim(SimEntity& entity) {
    if (!holdsClaim_) return;
    holdsClaim_ = false;
    claims_->Unregister(entity);
}

void GatherAtCellAction::OnLastRun(SimEntity& entity) { ReleaseClaim(entity); }

void GatherAtCellAction::OnEntityDestroyed(SimEntity& entity) { ReleaseClaim(entity); }

// When the action cannot be interrupted, the claim stays held until the last run.
void GatherAtCellAction::Cancel(SimEntity& entity, bool keepQueue) {
    for (GatherListener* listener : listeners_) listener->GatherCanceled(entity);
    EntityAction::Cancel(entity, keepQueue);
    // Released at once: a newer claim of the entity must not be dropped
    // by this action's last run later.
    if (IsInterruptible()) ReleaseClaim(entity);
}

bool GatherAtCellAction::Tick(SimEntity& entity) {
    // Comes before the test below, so a cancel that takes effect ends the action in this same
    // tick.
    if (carrier_->IsDisabled()) Cancel(entity, true);
    if (IsCanceling() || carrier_->IsFull()) return true;

    // A handled step decides the tick alone, and nothing below runs.
    const auto [handled, done] = retryHelper_.Step(false);
    if (handled) return done;

    if (entity.Location() != cell_) {
        // Sent before a move exists, so listeners can hear of a move that is then not found.
        for (GatherListener* listener : listeners_) listener->MovingToCell(entity, cell_);
        std::shared_ptr<EntityAction> move;
        if (GroundMover* ground = GroundMover::Of(entity))
            move = ground->MoveTo(cell_, 0, nullptr, false, std::nullopt);
        else
            move = move_->MoveToTarget(entity, CommandTarget::Position(entity.World().Map()->CellCentre(cell_)),
                                       std::nullopt, std::nullopt);
        if (move == nullptr) return true;
        // Armed only once there is a move to watch.
        retryHelper_.Arm();
        QueueChild(std::move(move));
        return false;
    }

    // Asked on arrival, as the cell may have changed on the way.
    if (!carrier_->CanGatherCell(cell_)) return true;

    const int32_t facingCount = carrier_->Config().FacingCount();
    if (facingCount != 0 && facing_ != nullptr) {
        const TurnAngle current = facing_->Facing();
        const TurnAngle wanted = quantizer_ != nullptr ? quantizer_->QuantizeFacing(current, facingCount)
                                                       : QuantizeFacingAngle(current.Angle(), facingCount);
        // After the turn this compares again, so quantizing an already quantized facing must
        // return it unchanged; otherwise the action would keep turning and never gather. A facing
        // count of 0 skips the turn.
        if (wanted != current) {
            QueueChild(std::make_shared<TurnAction>(entity, wanted));
            return false;
        }
    }

    if (resources_ == nullptr) return true;
    // Copied, because removing the last unit may change what the cell reports while the name is
    // still needed. The removal stands last in the test below, so the field is untouched when an
    // earlier part fails.
    const std::string type = resources_->ContentsAt(cell_).Type;
    // Only what a storage has room for leaves the field.
    if (type.empty() || carrier_->IsFullFor(type) || resources_->RemoveResource(type, cell_, 1) != 1) return true;
    // With 5 units in the cell, the removal leaves 4; a refusal puts the unit back to make 5
    // again, and listeners are not told.
    if (!carrier_->AcceptResource(entity, type)) {
        resources_->AddResource(type, cell_, 1);
        return true;
    }
    for (GatherListener* listener : listeners_) listener->Gathered(entity, type);
    QueueChild(std::make_shared<WaitTicksAction>(carrier_->Config().WorkWait(), true));
    return false;
}

// Yields one line to the cell's centre layer in the configured colour. The coroutine holds the
// entity by reference, so it must outlive the reading.
Generator<TargetLineNode> GatherAtCellAction::TargetLineNodes(const SimEntity& entity) const {
    TargetLineNode line{CommandTarget::Cell(*entity.World().Map(), cell_, 0), carrier_->Config().LineColour};
    co_yield line;
}

} // namespace Veltor::Common
