/*
 * Counts down to the end of its entity and then removes or kills it in a frame-end task. The
 * countdown is drawn once in the constructor; OnEnabled, AddedToWorld and Tick are the ways to
 * QueueRemoval, which defers the work to Remove. Disabling pauses the countdown and enabling does
 * not restart it.
 */
#include "Veltor.Mods.Common/Spawners/DelayedRemoval.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include <memory>

namespace Veltor::Common {

std::unique_ptr<Object> DelayedRemovalConfig::Create(EntityInitContext& context) const {
    return std::make_unique<DelayedRemoval>(context.World(), *this);
}

const TypeInfo& DelayedRemovalConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DelayedRemovalConfig>("DelayedRemovalConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("DelayRange", &DelayedRemovalConfig::DelayRange)
                                      .Field("RemovalDamageKinds", &DelayedRemovalConfig::RemovalDamageKinds)
                                      .Field("RemovalFlag", &DelayedRemovalConfig::RemovalFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("RemoveWithoutDeath", &DelayedRemovalConfig::RemoveWithoutDeath)
                                      .Creatable();
    return info;
}

DelayedRemoval::DelayedRemoval(SimulationWorld& world, const DelayedRemovalConfig& config)
    : ConditionalComponent(&config), config_(&config),
      countdown_(PickFromIntRange(&world.SharedRandom(), config.DelayRange)) {}

void DelayedRemoval::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    // A zero countdown queues the removal at once instead of waiting for a tick. Once Tick has
    // taken it below zero, only Tick queues.
    if (countdown_ == 0 && entity.InWorld()) QueueRemoval(entity);
}

void DelayedRemoval::AddedToWorld(SimEntity& entity) {
    // A component enabled before its entity entered the world could not queue anything then, so
    // the enabling step is run again here.
    if (!IsDisabled()) OnEnabled(entity);
}

void DelayedRemoval::Tick(SimEntity& entity) {
    if (!entity.InWorld() || entity.IsDead() || IsDisabled()) return;
    const GridMap* map = entity.World().Map();
    if (map == nullptr || !map->Contains(entity.Location())) return;
    const int32_t c = countdown_;
    // The old value is tested: from 3, the ticks see 3, 2, 1 and 0, and the fourth one queues.
    countdown_ = c - 1;
    if (c <= 0) QueueRemoval(entity);
}

void DelayedRemoval::QueueRemoval(SimEntity& entity) {
    // The captured shared pointer keeps the entity object alive until the end of the frame.
    entity.World().AddFrameEndTask([self = entity.shared_from_this(), this](SimulationWorld&) { Remove(*self); });
}

void DelayedRemoval::Remove(SimEntity& entity) {
    // More than one removal can be queued in a frame, for instance by OnEnabled and then Tick, so
    // one that finds the entity already gone does nothing.
    if (entity.IsDead() || entity.Disposed()) return;
    ObtainFlag(entity, config_->RemovalFlag, flagToken_);
    // Without a HealthSource there is nothing to kill through, so the entity is destroyed
    // directly.
    if (config_->RemoveWithoutDeath || entity.GetOrDefault<HealthSource>() == nullptr)
        entity.Destroy();
    else
        KillEntity(entity, &entity, config_->RemovalDamageKinds);
}

const TypeInfo& DelayedRemoval::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DelayedRemoval>("DelayedRemoval")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<AddedToWorldListener>();
    return info;
}

} // namespace Veltor::Common
