/*
 * Sends an idle entity back to its parent. The constructor leaves finding the parent to the end of
 * the frame, Tick counts down between checks, and a check moves the stored parent on to its latest
 * replacement before it queues an approach. The link is weak, so it does not keep the parent
 * alive.
 */
#include "Veltor.Mods.Yarv2/Lifecycle/ParentReturn.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/ParentEntityInit.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthHost.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerApproachAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerSwitch.h"
#include "Veltor.Mods.Yarv2/Lifecycle/ReplacementChain.h"

namespace Veltor::Yarv2 {

namespace {

// Accepts null, which lets Tick test the parent and call through it in one condition.
bool LivesInWorld(const SimEntity* entity) {
    return entity != nullptr && !entity->IsDead() && !entity->Destroyed() && entity->InWorld();
}

} // namespace

ParentReturn::ParentReturn(EntityInitContext& context) {
    const auto* init = context.Inits().Get<Common::ParentEntityInit>();
    if (init == nullptr) return;
    // The task finds the component again through the weak entity, as a captured this could be gone
    // by then. The init is copied so that the task does not depend on the context.
    context.World().AddFrameEndTask(
        [self = context.Entity().weak_from_this(), reference = *init](SimulationWorld& world) {
            const std::shared_ptr<SimEntity> entity = self.lock();
            if (entity == nullptr || entity->Destroyed()) return;
            if (ParentReturn* component = entity->GetOrDefault<ParentReturn>())
                component->SetParent(reference.Resolve(world));
        });
}

void ParentReturn::SetParent(SimEntity* parent) {
    if (parent == nullptr)
        parent_.reset();
    else
        parent_ = parent->weak_from_this();
}

// More than a getter: the stored result makes later checks start from the replacement, and it
// changes ReturnSyncValue.
SimEntity* ParentReturn::CurrentParent() {
    SimEntity* latest = LatestReplacement(Parent());
    SetParent(latest);
    return latest;
}

void ParentReturn::Tick(SimEntity& entity) {
    countdown_ -= 1;
    if (countdown_ > 0) return;
    // Reset before the tests below, so an entity that is busy now waits a full round more: the
    // checks fall on ticks 25, 50, 75.
    countdown_ = CheckTicks;
    if (!entity.IsIdle() || !LivesInWorld(&entity)) return;
    SimEntity* parent = CurrentParent();
    if (!LivesInWorld(parent) || parent->GetOrDefault<Common::BerthHost>() == nullptr) return;
    // The approach hands the entity over through its handler switch.
    if (entity.GetOrDefault<Common::HandlerSwitch>() == nullptr) return;
    entity.QueueAction(false, std::make_shared<Common::HandlerApproachAction>(entity, parent, nullptr, false, false));
}

// Parent ID 4 with countdown 25 gives 4 * 31 + 25 = 149; without a parent it is the countdown
// alone.
int32_t ParentReturn::ReturnSyncValue() const noexcept {
    const SimEntity* parent = Parent();
    return (parent != nullptr ? static_cast<int32_t>(parent->ID()) : 0) * 31 + countdown_;
}

const TypeInfo& ParentReturn::StaticType() {
    using C = ParentReturn;
    static const TypeInfo& info = TypeInfo::Describe<C>("ParentReturn")
                                      .Interface<TickingComponent>()
                                      .Interface<SyncedComponent>()
                                      .Property("ReturnSyncValue", &C::ReturnSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
