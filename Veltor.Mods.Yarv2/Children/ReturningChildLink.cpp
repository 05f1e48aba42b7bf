/*
 * Sends a child back to its parent. Stop and BecameIdle both end in ReturnToParent, which queues a
 * ReturnToParentAction with the spawner that LinkToParent stored; when that is null the child
 * still heads home but does not dock.
 */
#include "Veltor.Mods.Yarv2/Children/ReturningChildLink.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/ReturnToParentAction.h"
#include "Veltor.Mods.Yarv2/Children/ReturningChildLinkConfig.h"

#include <typeinfo>

namespace Veltor::Yarv2 {

ReturningChildLink::ReturningChildLink(const ReturningChildLinkConfig* config) : ChildLink(config), config_(config) {}

void ReturningChildLink::LinkToParent(SimEntity& child, SimEntity& parent, ChildLossListener* spawner) {
    ChildLink::LinkToParent(child, parent, spawner);
    auto* docking = dynamic_cast<DockingChildSpawner*>(spawner);
    // The typeid test shuts out classes derived from DockingChildSpawner, which dynamic_cast alone
    // would accept. Linking to another kind of spawner sets the pointer back to null.
    dockingSpawner_ = docking != nullptr && typeid(*docking) == typeid(DockingChildSpawner) ? docking : nullptr;
}

void ReturningChildLink::Stop(SimEntity& child) {
    // The base's stop comes first, so that the return is queued after it.
    ChildLink::Stop(child);
    ReturnToParent(child);
}

void ReturningChildLink::ReturnToParent(SimEntity& child) {
    std::shared_ptr<SimEntity> parent = Parent();
    if (parent == nullptr || parent->IsDead()) return;
    // Keeps a child already heading home from being given a second return. Only the current action
    // is looked at; having none passes the test.
    if (std::dynamic_pointer_cast<ReturnToParentAction>(child.CurrentAction()) != nullptr) return;
    // The approach needs a mover: a child without one cannot come back.
    if (child.GetOrDefault<Common::EntityMover>() == nullptr) return;
    child.QueueAction(false, std::make_shared<ReturnToParentAction>(child, *parent, dockingSpawner_));
}

void ReturningChildLink::BecameIdle(SimEntity& entity) { ReturnToParent(entity); }

const TypeInfo& ReturningChildLink::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ReturningChildLink>("ReturningChildLink").Base<ChildLink>().Interface<BecameIdleListener>();
    return info;
}

} // namespace Veltor::Yarv2
