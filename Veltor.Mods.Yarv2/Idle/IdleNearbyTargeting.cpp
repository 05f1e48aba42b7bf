/*
 * Gives an idle entity something to attack: OnIdle gathers the usable armaments, looks for targets
 * within the longest reach, picks one at random and queues an attack on it. Allied candidates are
 * preferred, and others are considered only when no ally is found. With no usable armament or no
 * candidate it queues a wait instead. ResetEntity separately stops the entity and re-enters it
 * into the world at the end of the frame.
 */
#include "Veltor.Mods.Yarv2/Idle/IdleNearbyTargeting.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"

#include <algorithm>
#include <memory>

namespace Veltor::Yarv2 {

void IdleNearbyTargeting::OnCreated(SimEntity& entity) {
    // Cleared first, so that a repeated call does not list a component twice. The pointers are not
    // owned.
    armaments_.clear();
    for (Common::AttackComponent& armament : entity.All<Common::AttackComponent>()) armaments_.push_back(&armament);
    scanners_.clear();
    for (Common::AutoTargetComponent& scanner : entity.All<Common::AutoTargetComponent>())
        scanners_.push_back(&scanner);
    ConditionalComponentOf::OnCreated(entity);
}

// The largest of the enabled scanners' radii, at 1024 units per cell, and the given armaments'
// ranges: a 5-cell scanner (5120) and an armament range of 6000 give 6000.
WorldLength IdleNearbyTargeting::ReachOf(std::span<Common::AttackComponent* const> armaments) const {
    int32_t reach = 0;
    for (const Common::AutoTargetComponent* scanner : scanners_)
        if (!scanner->IsDisabled()) reach = std::max(reach, scanner->TargetingConfig().ScanRadiusCells * 1024);
    for (const Common::AttackComponent* armament : armaments) reach = std::max(reach, armament->MaximumRange().Length);
    return WorldLength(reach);
}

std::vector<SimEntity*> IdleNearbyTargeting::Candidates(SimEntity& entity, WorldLength reach) const {
    std::vector<SimEntity*> candidates;
    const ParticipantObject* owner = entity.Owner();
    for (SimEntity* other : entity.World().FindEntitiesInCircle(entity.CenterPosition(), reach.Length)) {
        if (other == &entity || other->IsDead() || !other->IsTargetableBy(owner)) continue;
        if (other->CollectFromEnabledComponents().Overlaps(Config().ExcludedTargetTypes)) continue;
        candidates.push_back(other);
    }
    return candidates;
}

void IdleNearbyTargeting::OnIdle(SimEntity& entity) {
    if (IsDisabled()) return;
    std::vector<Common::AttackComponent*> armaments;
    // Checked anew on each idle call, since an armament can be disabled or paused after creation.
    for (Common::AttackComponent* armament : armaments_)
        if (!armament->IsDisabled() && !armament->IsPaused()) armaments.push_back(armament);
    if (armaments.empty()) {
        // The wait also spaces out the attempts, so that a fruitless check is not repeated on
        // every tick.
        entity.QueueAction(true, std::make_shared<Common::WaitAction>(IdleWaitTicks));
        return;
    }
    const std::vector<SimEntity*> candidates = Candidates(entity, ReachOf(armaments));
    const ParticipantObject* owner = entity.Owner();
    std::vector<SimEntity*> allies;
    std::vector<SimEntity*> others;
    // An entity without an owner has no allies, so all its candidates land in the second list.
    for (SimEntity* candidate : candidates)
        (owner != nullptr && owner->IsAlliedWith(candidate->Owner()) ? allies : others).push_back(candidate);
    const std::vector<SimEntity*>& pool = !allies.empty() ? allies : others;
    if (pool.empty()) {
        entity.QueueAction(true, std::make_shared<Common::WaitAction>(IdleWaitTicks));
        return;
    }
    // The pool is not empty here, so the index is valid. The choice affects the simulation and
    // must be drawn from the shared generator to come out the same on every machine.
    SimEntity* pick =
        pool[static_cast<std::size_t>(entity.World().SharedRandom().Next(static_cast<int32_t>(pool.size())))];
    const CommandTarget target = CommandTarget::Entity(pick->shared_from_this());
    std::shared_ptr<EntityAction> attack =
        armaments.front()->GetAttackAction(entity, Common::AttackSource::Automatic, target, true, true, std::nullopt);
    // No attack action means nothing is queued, not even a wait.
    if (attack != nullptr) entity.QueueAction(true, std::move(attack));
}

void IdleNearbyTargeting::ResetEntity(SimEntity& entity) {
    // Only a weak pointer is held until the frame ends, as the entity may be gone by then.
    entity.World().AddFrameEndTask([self = entity.weak_from_this()](SimulationWorld& world) {
        const std::shared_ptr<SimEntity> entity = self.lock();
        if (entity == nullptr || entity->Destroyed() || !entity->InWorld()) return;
        entity->DeliverCommand(
            CommandRecord::CreateBasic(std::string(Common::AttackComponent::StopCommand), entity, false));
        // Handling the stop command may itself take the entity out of the world, so this is
        // checked again before the removal.
        if (!entity->InWorld()) return;
        world.RemoveEntity(*entity);
        // The generation changes while the entity is outside the world, so it is added back
        // already carrying the new one.
        entity->AdvanceGeneration();
        world.AddEntity(*entity);
    });
}

const TypeInfo& IdleNearbyTargeting::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<IdleNearbyTargeting>("IdleNearbyTargeting")
                                      .Base<ConditionalComponent>()
                                      .Interface<BecameIdleListener>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Yarv2
