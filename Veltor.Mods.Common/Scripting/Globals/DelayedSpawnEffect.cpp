#include "Veltor.Mods.Common/Scripting/Globals/DelayedSpawnEffect.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptReinforcementGlobals.h"

#include <utility>

namespace Veltor::Common {

DelayedSpawnEffect::DelayedSpawnEffect(std::shared_ptr<SimEntity> entity, int32_t delayTicks,
                                       std::vector<PackedCell> path, std::shared_ptr<EntityAction> finalAction)
    : entity_(std::move(entity)), path_(std::move(path)), finalAction_(std::move(finalAction)), countdown_(delayTicks) {
    if (entity_ == nullptr) throw ArgumentNullError("entity");
}

void DelayedSpawnEffect::Tick(SimulationWorld& world) {
    const int32_t taken = countdown_;
    countdown_ -= 1;
    if (taken > 0 || spawned_) return;
    spawned_ = true;
    // The entity enters at the end of the frame: what its entry sets off
    // (listeners adding effects, say) must not change the effect list while
    // the effects tick. The task holds its own references and only the
    // effect's identity.
    world.AddFrameEndTask([effect = static_cast<const WorldEffect*>(this), entity = entity_, path = path_,
                           action = finalAction_](SimulationWorld& w) {
        std::unique_ptr<WorldEffect> removed = w.RemoveEffect(effect);
        if (entity->Disposed()) return;
        if (!entity->InWorld()) w.AddEntity(*entity);
        for (PackedCell cell : path) ScriptReinforcementGlobals::QueueMoveTo(*entity, cell);
        if (action != nullptr) entity->QueueAction(true, action);
    });
}

const TypeInfo& DelayedSpawnEffect::StaticType() {
    // The ticks left decide the frame the reinforcement enters.
    static const TypeInfo& info = TypeInfo::Describe<DelayedSpawnEffect>("DelayedSpawnEffect")
                                      .Base<WorldEffect>()
                                      .Interface<SyncedComponent>()
                                      .NonPublicField("countdown", &DelayedSpawnEffect::countdown_)
                                      .Synced();
    return info;
}

} // namespace Veltor::Common
