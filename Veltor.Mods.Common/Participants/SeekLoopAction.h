#pragma once

// Hunts candidates in cycles, for map scripts: every tick that nothing
// runs it picks the nearest reachable candidate (the shared entity query)
// and goes after it with a ScanAndAttackAction, then pauses 25 ticks. With
// no candidate it searches again next tick. It ends only when cancelled.
//
// The candidates are the world's entities with a component of one kind,
// filtered by the candidate test when each search runs; what the entity
// does toward the chosen one comes from the inner factory. Both come from
// the script binding that queues the action.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <functional>
#include <memory>
#include <vector>

namespace Veltor::Common {

class EntityMover;

class SeekLoopAction final : public EntityAction {
public:
    static constexpr int32_t PauseTicks = 25;

    // The world's entities of the kind, in the registry's order.
    using CandidateSource = std::function<std::vector<SimEntity*>(SimulationWorld&)>;
    // (the seeking entity, a world entity): whether it is a candidate.
    using CandidateTest = std::function<bool(const SimEntity&, const SimEntity&)>;
    // (the seeking entity, the chosen one): the action that goes after it
    // (null for none).
    using InnerFactory = std::function<std::shared_ptr<EntityAction>(SimEntity&, SimEntity&)>;

    // ArgumentNullError for an empty function.
    SeekLoopAction(SimEntity& entity, CandidateSource candidates, CandidateTest test, InnerFactory makeInner);

    // The source of the world's entities with a component of class T.
    template <class T>
    static CandidateSource EntitiesWith() {
        return [](SimulationWorld& world) {
            std::vector<SimEntity*> found;
            for (SimEntity& e : world.Components().EntitiesWith<T>()) found.push_back(&e);
            return found;
        };
    }

    // The world's candidates for the entity now.
    std::vector<SimEntity*> Candidates(const SimEntity& entity) const;
    EntityMover* Mover() const noexcept { return move_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    CandidateSource candidates_;
    CandidateTest test_;
    InnerFactory makeInner_;
    EntityMover* move_;
};

} // namespace Veltor::Common
