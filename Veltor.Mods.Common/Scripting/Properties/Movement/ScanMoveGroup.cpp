/*
 * Orders moves that fight on the way, singly or as sweeps along a list of cells. A sweep is laid
 * out in the chain as a move and a wait for each cell; a repeated one ends in a callback that
 * queues the next round when the chain reaches it, so rounds are added one at a time. The rounds
 * share one cell list and, for SweepWaypointsWhile, one condition. The public methods copy the
 * script's arguments and pass them to the helpers above them.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Movement/ScanMoveGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptFunction.h"
#include "Veltor.Game/Scripting/ScriptValue.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Scripting/Properties/Movement/SeekAndAttackAction.h"
#include "Veltor.Mods.Common/Movement/Actions/CallbackAction.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"

#include <exception>

namespace Veltor::Common {
namespace {

// How near each waypoint a sweep takes the entity, in cells.
constexpr int32_t SweepNearness = 2;

using SweepCells = std::shared_ptr<const std::vector<PackedCell>>;

// The move of the entity's own mover (not queued) to within nearness cells
// of the cell; null without one.
std::shared_ptr<EntityAction> ScanMoveToward(SimEntity& entity, PackedCell cell, int32_t nearness) {
    // The ground mover is asked first, so an entity with both kinds moves on the ground.
    if (GroundMover* ground = entity.GetOrDefault<GroundMover>())
        return ground->MoveTo(cell, nearness, nullptr, false, std::nullopt);
    if (AirMover* air = entity.GetOrDefault<AirMover>())
        return air->MoveWithinRangeOfCell(entity, cell, nearness, std::nullopt);
    return nullptr;
}

void QueueScanMove(SimEntity& entity, PackedCell cell, int32_t nearness) {
    // The action gets a way to make the move and not a finished one, so it can ask for a new move
    // when it needs it. The entity comes in as an argument, and the callback holds only the cell
    // and the nearness.
    auto action = std::make_shared<ScanAndAttackAction>(
        entity, [cell, nearness](SimEntity& e) { return ScanMoveToward(e, cell, nearness); });
    action->SetInterruptible(true);
    entity.QueueAction(true, std::move(action));
}

void QueueSweepStep(SimEntity& entity, CallbackAction::Callback callback) {
    auto action = std::make_shared<CallbackAction>(std::move(callback));
    action->SetInterruptible(true);
    entity.QueueAction(true, std::move(action));
}

// A repeat reached in the frame its sweep was queued (every move over at
// once and no wait) first waits a tick, so that a loop never spins within
// one frame.
void PauseIfSameFrame(SimEntity& entity, int32_t queuedFrame) {
    // With a sweep queued in frame 100, a repeat reached in frame 100 adds the wait, and one
    // reached in frame 101 adds nothing.
    if (entity.World().FrameNumber() == queuedFrame) entity.QueueAction(true, std::make_shared<WaitAction>(1));
}

void QueueSweep(SimEntity& entity, const SweepCells& cells, bool loop, int32_t wait) {
    if (cells->empty()) return; // a looped empty sweep would repeat itself within the tick
    // Three cells give six actions: move, wait, move, wait, move, wait. A wait of 0 is queued too
    // and ends on its first tick, as does a negative one.
    for (PackedCell cell : *cells) {
        QueueScanMove(entity, cell, SweepNearness);
        entity.QueueAction(true, std::make_shared<WaitAction>(wait));
    }
    // The callback shares ownership of the cell list, which keeps it alive after the script's call
    // has returned.
    if (loop)
        QueueSweepStep(entity, [cells, wait, frame = entity.World().FrameNumber()](SimEntity& e) {
            // Must come before the new round is queued, so that the pause stands ahead of its
            // moves in the chain.
            PauseIfSameFrame(e, frame);
            QueueSweep(e, cells, true, wait);
        });
}

// Follows Lua's idea of truth: nil, false and no result at all fail, while other values hold, the
// number 0 included.
bool SweepConditionHolds(const std::vector<ScriptValue>& results) {
    if (results.empty()) return false;
    const ScriptValue& first = results.front();
    if (first.IsNil()) return false;
    return first.Kind() != ScriptValueKind::Boolean || first.AsBoolean();
}

// The condition of a repeated sweep: a copy of the script's function that
// the pending repeat owns.
class SweepCondition {
public:
    explicit SweepCondition(const ScriptValue& function) : function_(ScriptFunction::CopyReference(function)) {}
    ~SweepCondition() { function_.Dispose(); }
    // A copy would dispose of the same function reference a second time, so the rounds share one
    // condition through a shared_ptr.
    SweepCondition(const SweepCondition&) = delete;
    SweepCondition& operator=(const SweepCondition&) = delete;

    bool Holds(SimEntity& entity, ScriptContext& context) const {
        // The chain can reach a repeat after the scripts have ended. Answering false then ends the
        // sweep without a call into a runtime that is gone.
        if (function_.IsDisposed() || function_.Runtime() == nullptr || context.IsDisposed()) return false;
        const ScriptValue self = ScriptValueConversions::ToScriptValue(&entity, *context.Runtime(), &context);
        return SweepConditionHolds(function_.Call(std::span<const ScriptValue>(&self, 1)));
    }

private:
    ScriptFunction function_;
};

void QueueSweepWhile(SimEntity& entity, ScriptContext& context, const SweepCells& cells,
                     std::shared_ptr<const SweepCondition> condition, int32_t wait) {
    if (cells->empty()) return;
    // Queued without loop, since the repeat added below has to ask the condition first.
    QueueSweep(entity, cells, false, wait);
    // Asked as soon as the round is queued, not when it has been walked, so the first round takes
    // place whatever the answer. With the answers true and then false the entity walks two rounds:
    // the second is queued by the callback, and no third follows.
    if (!condition->Holds(entity, context)) return;
    // The context is held by reference and must outlive the pending callback; the cells and the
    // condition are held by shared ownership.
    QueueSweepStep(entity, [&context, cells, condition, wait, frame = entity.World().FrameNumber()](SimEntity& e) {
        PauseIfSameFrame(e, frame);
        try {
            QueueSweepWhile(e, context, cells, condition, wait);
        } catch (const std::exception& error) {
            // Not out of the entity's tick: the error ends the scripts.
            context.FatalError(error);
        }
    });
}

} // namespace

ScanMoveGroup::ScanMoveGroup(ScriptContext& context, SimEntity& self) : EntityScriptProperties(context, self) {
    // One mover of either kind is enough, which matches the two cases ScanMoveToward handles.
    if (self.GetOrDefault<GroundMover>() == nullptr && self.GetOrDefault<AirMover>() == nullptr)
        throw NullReferenceError(self.ToString() + " has neither a ground nor an air mover.");
}

std::unique_ptr<ScanMoveGroup> ScanMoveGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<ScanMoveGroup>(context, self);
}

void ScanMoveGroup::QueueSeekAndAttack() {
    auto action = std::make_shared<SeekAndAttackAction>();
    action->SetInterruptible(true);
    Self().QueueAction(true, std::move(action));
}

void ScanMoveGroup::ScanMoveToCell(PackedCell cell, int32_t nearness) { QueueScanMove(Self(), cell, nearness); }

void ScanMoveGroup::SweepWaypoints(const std::vector<PackedCell>& cells, bool loop, int32_t wait) {
    // The script's list is copied once here, and later rounds reuse that copy.
    QueueSweep(Self(), std::make_shared<std::vector<PackedCell>>(cells), loop, wait);
}

void ScanMoveGroup::SweepWaypointsWhile(const std::vector<PackedCell>& cells, const ScriptValue& condition,
                                        int32_t wait) {
    // The function reference is copied before anything is queued, because the condition is called
    // again long after the script's own value may be gone.
    auto held = std::make_shared<SweepCondition>(condition);
    QueueSweepWhile(Self(), Context(), std::make_shared<std::vector<PackedCell>>(cells), std::move(held), wait);
}

const TypeInfo& ScanMoveGroup::StaticType() {
    using T = ScanMoveGroup;
    // With the defaults a sweep runs once and does not linger at its cells. ScanMoveToCell gives
    // nearness no default, unlike MoveToCell of GroundMoverGroup.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScanMoveGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"QueueSeekAndAttack", "Queues a hunt for enemies to attack."})
            .Marker(FieldDocumentationText{"ScanMoveToCell",
                                           "Moves to within nearness cells of the cell, fighting on the way."})
            .Marker(FieldDocumentationText{
                "SweepWaypoints", "Moves along the cells fighting on the way, waiting at each; with loop, for ever."})
            .Marker(FieldDocumentationText{
                "SweepWaypointsWhile", "Sweeps the cells again and again while the condition function answers true."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<MoverConfig>())
            .Method("QueueSeekAndAttack", &T::QueueSeekAndAttack)
            .Method("ScanMoveToCell", &T::ScanMoveToCell, {Param("cell"), Param("nearness")})
            .Method("SweepWaypoints", &T::SweepWaypoints, {Param("cells"), Param("loop", false), Param("wait", 0)})
            .Method("SweepWaypointsWhile", &T::SweepWaypointsWhile,
                    {Param("cells"), Param("condition"), Param("wait", 0)});
    return info;
}

} // namespace Veltor::Common
