/*
 * Picks a target and hands the walking and fighting to a child action, one target at a time. A
 * tick scans the world's entities for the closest one that the first enabled attack may take, and
 * queues a move towards it. Returning false keeps this action alive, so the scan runs afresh once
 * the child is over, while returning true ends the hunt.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Movement/SeekAndAttackAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/CapturedDataTargets.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"

#include <cstdint>
#include <limits>

namespace Veltor::Common {

const TypeInfo& SeekAndAttackAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SeekAndAttackAction>("SeekAndAttackAction").Base<EntityAction>();
    return info;
}

bool SeekAndAttackAction::Tick(SimEntity& entity) {
    // The move child has run first; a new one starts from here.
    if (IsCanceling()) return true;
    const AttackComponent* attack = nullptr;
    // Only the first enabled attack decides who counts as a candidate; other enabled ones play no
    // part in the choice.
    for (const AttackComponent& candidate : entity.All<AttackComponent>())
        if (!candidate.IsDisabled()) {
            attack = &candidate;
            break;
        }
    if (attack == nullptr) return true;
    const CapturedDataTargets targets(entity, *attack);
    const Int3Position centre = entity.CenterPosition();
    std::shared_ptr<SimEntity> nearest;
    int64_t nearestDistance = std::numeric_limits<int64_t>::max();
    for (const auto& [id, other] : entity.World().EntitiesById()) {
        if (other == nullptr || !targets.IsCandidate(*other)) continue;
        const Int3Position at = other->CenterPosition();
        const int64_t dx = at.X - centre.X, dy = at.Y - centre.Y;
        // The squared distance is enough to compare by and needs no root; only X and Y count. It
        // needs 64 bits: an offset of 100000 on one axis already gives 10000000000.
        const int64_t distance = dx * dx + dy * dy;
        if (distance < nearestDistance) { // ties keep the lower ID
            nearestDistance = distance;
            nearest = other;
        }
    }
    if (nearest == nullptr) return true;
    // The move holds its target weakly, so it does not keep a removed entity alive. Each call of
    // the lambda checks again that the target exists and is in the world, and gives null if not.
    std::weak_ptr<SimEntity> chosen = nearest;
    QueueChild(std::make_shared<ScanAndAttackAction>(entity, [chosen](SimEntity& e) -> std::shared_ptr<EntityAction> {
        const std::shared_ptr<SimEntity> target = chosen.lock();
        if (target == nullptr || !target->InWorld()) return nullptr;
        return CapturedDataTargets::MoveRequest(e, *target);
    }));
    return false;
}

} // namespace Veltor::Common
