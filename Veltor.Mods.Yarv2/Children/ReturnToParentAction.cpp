/*
 * Brings a child to its parent and turns the arrival into a docking at the end of the frame.
 * OnReached hands over to OnArrived, which queues a task that first asks the spawner to take the
 * child and only then removes and refills it.
 */
#include "Veltor.Mods.Yarv2/Children/ReturnToParentAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawner.h"

namespace Veltor::Yarv2 {

// shared_from_this needs a parent that a shared_ptr already owns; parent_ itself adds no
// ownership.
ReturnToParentAction::ReturnToParentAction(SimEntity& child, SimEntity& parent, DockingChildSpawner* spawner)
    : ApproachTargetAction(child, CommandTarget::Entity(parent.shared_from_this()), 0),
      parent_(parent.weak_from_this()), spawner_(spawner) {}

bool ReturnToParentAction::OnReached(SimEntity& entity, SimEntity&) {
    OnArrived(entity);
    return true;
}

void ReturnToParentAction::OnArrived(SimEntity& child) {
    std::shared_ptr<SimEntity> parent = parent_.lock();
    if (parent == nullptr || parent->IsDead()) return;
    child.World().AddFrameEndTask(
        [weakChild = child.weak_from_this(), weakParent = parent_, spawner = spawner_](SimulationWorld& world) {
            // Both are looked up again, as either may have died since the arrival. The raw spawner
            // pointer is used only once the parent is known to live.
            std::shared_ptr<SimEntity> child = weakChild.lock();
            std::shared_ptr<SimEntity> parent = weakParent.lock();
            if (child == nullptr || child->IsDead() || parent == nullptr || parent->IsDead()) return;
            // On a refusal the child is neither taken out of the world nor refilled.
            if (spawner == nullptr || !spawner->OnChildDocked(*parent, *child)) return;
            if (child->InWorld()) world.RemoveEntity(*child);
            // The amount is the whole RoundCapacity, whatever the pool still holds.
            for (Common::AmmoPool& pool : child->All<Common::AmmoPool>())
                pool.GiveAmmo(*child, pool.Config().RoundCapacity);
        });
}

const TypeInfo& ReturnToParentAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ReturnToParentAction>("ReturnToParentAction").Base<Common::ApproachTargetAction>();
    return info;
}

} // namespace Veltor::Yarv2
