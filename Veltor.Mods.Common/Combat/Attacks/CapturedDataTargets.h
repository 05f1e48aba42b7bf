#pragma once

// What an entity that goes after hostile entities with captured data looks
// for and how it gets there: the candidates it may pick among the world's
// entities, and the move that brings it near the chosen one.

#include <functional>
#include <memory>

namespace Veltor {
class EntityAction;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class AttackComponent;

class CapturedDataTargets {
public:
    // How near the candidate's cell the move brings the entity.
    static constexpr int32_t ApproachRange = 2048;
    // The further test between a candidate and the entity; by default the
    // candidate must be visible to the entity's owner.
    using PairTest = std::function<bool(const SimEntity& candidate, const SimEntity& entity)>;

    CapturedDataTargets(const SimEntity& entity, const AttackComponent& attack, PairTest pairTest = {});

    // Not the entity itself; alive, in the world, appearing hostile to the
    // entity, passing the pair test, and a target the attack component can
    // take without forcing.
    bool IsCandidate(const SimEntity& candidate) const;
    // The entity's mover moving to within ApproachRange of the candidate's
    // cell; null without a mover or a map.
    static std::shared_ptr<EntityAction> MoveRequest(SimEntity& entity, const SimEntity& candidate);

private:
    const SimEntity* entity_;
    const AttackComponent* attack_;
    PairTest pairTest_;
};

} // namespace Veltor::Common
