/*
 * Repeats a cycle of search, chase and pause until cancelled. Tick filters the source's entities
 * through Candidates, lets the shared query choose one, and queues two children: the chase, then
 * the wait. The next search comes once both are done.
 */
#include "Veltor.Mods.Common/Participants/SeekLoopAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"

namespace Veltor::Common {

SeekLoopAction::SeekLoopAction(SimEntity& entity, CandidateSource candidates, CandidateTest test,
                               InnerFactory makeInner)
    : candidates_(std::move(candidates)), test_(std::move(test)), makeInner_(std::move(makeInner)),
      move_(entity.GetOrDefault<EntityMover>()) {
    // Checks the members, since the parameters have already been moved from.
    if (!candidates_) throw ArgumentNullError("candidates");
    if (!test_) throw ArgumentNullError("test");
    if (!makeInner_) throw ArgumentNullError("makeInner");
}

const TypeInfo& SeekLoopAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SeekLoopAction>("SeekLoopAction").Base<EntityAction>();
    return info;
}

std::vector<SimEntity*> SeekLoopAction::Candidates(const SimEntity& entity) const {
    std::vector<SimEntity*> found = candidates_(entity.World());
    // The entity itself is dropped first, so the test is never asked about it.
    std::erase_if(found,
                  [&](const SimEntity* candidate) { return candidate == &entity || !test_(entity, *candidate); });
    return found;
}

bool SeekLoopAction::Tick(SimEntity& entity) {
    if (IsCanceling()) return true;
    SimEntity* chosen = QueryEntitiesDefault(Candidates(entity), entity);
    // Nothing is queued, so the action stays alive without a pause and searches again.
    if (chosen == nullptr) return false;
    // The chase builds its inner action again after every fight: it holds
    // the chosen entity weakly and builds nothing once that is gone.
    std::weak_ptr<SimEntity> target = chosen->weak_from_this();
    // A copy for the lambda to capture, so the chase doesn't depend on this action's members.
    InnerFactory makeInner = makeInner_;
    QueueChild(std::make_shared<ScanAndAttackAction>(
        entity,
        [target, makeInner](SimEntity& self) -> std::shared_ptr<EntityAction> {
            // The lock holds the target for the whole call to makeInner; a dead entity that still
            // exists is turned down as well.
            std::shared_ptr<SimEntity> alive = target.lock();
            if (alive == nullptr || alive->IsDead()) return nullptr;
            return makeInner(self, *alive);
        },
        false));
    QueueChild(std::make_shared<WaitTicksAction>(PauseTicks, true));
    return false;
}

} // namespace Veltor::Common
