/*
 * Counts how long a gatherer has stood idle without a wanted resource near it and queues a fresh
 * gather loop once that has lasted long enough. Tick runs a countdown and does the costly work
 * only when it expires: first the resource scan, then, between the two limits, the search for a
 * loaded child. The entity's gatherer and the world's resource field are looked up once in
 * Created, so that has to run before the first Tick.
 */
#include "Veltor.Mods.Yarv2/Idle/ResourceIdleWatch.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"
#include "Veltor.Mods.Common/Economy/ResourceField.h"
#include "Veltor.Mods.Common/Transport/Gathering/GatherLoopAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGatherer.h"
#include "Veltor.Mods.Yarv2/Children/ChildLink.h"
#include "Veltor.Mods.Yarv2/Idle/AnyResourceWithin.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceIdleWatchConfig.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceSeeker.h"

namespace Veltor::Yarv2 {

ResourceIdleWatch::ResourceIdleWatch(const ResourceIdleWatchConfig& config)
    : config_(&config), countdown_(config.CheckInterval) {}

void ResourceIdleWatch::Created(SimEntity& entity) {
    gatherer_ = entity.GetOrDefault<Common::ResourceGatherer>();
    SimEntity* world = entity.World().WorldEntity();
    field_ = world != nullptr ? world->GetOrDefault<Common::ResourceField>() : nullptr;
}

// Stops at an entity without a replacement, at one that names itself, or after
// MaxReplacementSteps; in a longer loop the result is simply the entity the last step reached.
const SimEntity* ResourceIdleWatch::FinalReplacement(const SimEntity& entity) {
    const SimEntity* current = &entity;
    for (int32_t step = 0; step < MaxReplacementSteps; ++step) {
        const SimEntity* next = current->ReplacedBy();
        if (next == nullptr || next == current) break;
        current = next;
    }
    return current;
}

// Walks every ChildLink in the world, so the cost grows with all linked entities and not just this
// one's children; Tick therefore asks it last.
bool ResourceIdleWatch::IsLinked(const SimEntity& self) {
    // The child's link keeps its parent as the spawner made it: the
    // spawner it holds is a component of that parent, so the replacement is
    // only looked at here, not stored into the link.
    for (const EntityComponentPair<ChildLink> pair : self.World().Components().All<ChildLink>()) {
        const SimEntity& child = *pair.Entity;
        if (&child == &self || child.IsDead() || !child.InWorld() || child.Owner() != self.Owner()) continue;
        const std::shared_ptr<SimEntity> parent = pair.Component->Parent();
        if (parent == nullptr || FinalReplacement(*parent) != &self) continue;
        for (const Common::ResourceGatherer& load : child.All<Common::ResourceGatherer>())
            if (!load.IsEmpty()) return true;
    }
    return false;
}

void ResourceIdleWatch::Tick(SimEntity& self) {
    if (self.IsDead() || !self.InWorld() || !self.IsIdle()) return;
    // Busy ticks have returned above, so they pause both counters and do not reset them.
    countdown_ -= 1;
    if (countdown_ >= 1) return;
    countdown_ = config_->CheckInterval;
    if (AnyResourceWithin(self.World(), field_, self.Location(), config_->ResourceTypes, config_->WatchRadius)) {
        idleTicks_ = 0;
        return;
    }
    idleTicks_ += config_->CheckInterval;
    // With a CheckInterval of 25, a threshold of 250 is met at the tenth empty check and a limit
    // of 750 at the thirtieth; from the limit on, IsLinked is no longer asked.
    if (idleTicks_ < config_->IdleThreshold) return;
    if (idleTicks_ < config_->IdleLimit && IsLinked(self)) return;
    // Cleared even when the gatherer cannot start, so a full or disabled one waits through the
    // whole count again.
    idleTicks_ = 0;
    if (ResourceSeeker::CanGatherNow(gatherer_))
        self.QueueAction(false, std::make_shared<Common::GatherLoopAction>(self, std::nullopt));
}

int32_t ResourceIdleWatch::WatchSyncValue() const { return SyncDigest().Add(countdown_).Add(idleTicks_).Value(); }

const TypeInfo& ResourceIdleWatch::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ResourceIdleWatch>("ResourceIdleWatch")
                                      .Interface<CreatedListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<SyncedComponent>()
                                      .Property("WatchSyncValue", &ResourceIdleWatch::WatchSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
