/*
 * Picks out the hostile entities worth going after and builds the move towards a chosen one. The
 * entity and attack component are kept as plain pointers, so both must outlive this object.
 */
#include "Veltor.Mods.Common/Combat/Attacks/CapturedDataTargets.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"

#include <optional>

namespace Veltor::Common {

CapturedDataTargets::CapturedDataTargets(const SimEntity& entity, const AttackComponent& attack, PairTest pairTest)
    : entity_(&entity), attack_(&attack), pairTest_(std::move(pairTest)) {
    // An empty function would throw when called, so it is replaced here and IsCandidate can call
    // the test unchecked.
    if (!pairTest_)
        pairTest_ = [](const SimEntity& candidate, const SimEntity& e) { return candidate.IsVisibleTo(e.Owner()); };
}

bool CapturedDataTargets::IsCandidate(const SimEntity& candidate) const {
    if (&candidate == entity_) return false;
    if (candidate.IsDead() || !candidate.InWorld()) return false;
    if (!AppearsHostileTo(candidate, *entity_)) return false;
    // The pair test only sees other entities that are alive, in the world and hostile in
    // appearance, so a custom test can rely on that.
    if (!pairTest_(candidate, *entity_)) return false;
    return attack_->CanTarget(CommandTarget::Entity(std::const_pointer_cast<SimEntity>(candidate.shared_from_this())),
                              false, false);
}

std::shared_ptr<EntityAction> CapturedDataTargets::MoveRequest(SimEntity& entity, const SimEntity& candidate) {
    EntityMover* mover = entity.GetOrDefault<EntityMover>();
    const GridMap* map = entity.World().Map();
    if (mover == nullptr || map == nullptr) return nullptr;
    // Aims at the cell the candidate is in now, so the move does not follow it if it leaves.
    return mover->MoveWithinRange(entity, CommandTarget::Cell(*map, candidate.Location(), 0), WorldLength::Zero,
                                  WorldLength(ApproachRange), std::nullopt, std::nullopt);
}

} // namespace Veltor::Common
