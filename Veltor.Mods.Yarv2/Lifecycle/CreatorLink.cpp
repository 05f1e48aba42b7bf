/*
 * Resolves the creator named at construction once the frame ends, holds it weakly and passes it on
 * when the entity is replaced. The constructor only queues the lookup; SetCreator stores its
 * result, and the sync value and the replacement's init both read it through Creator, so a creator
 * that has gone counts as none for each.
 */
#include "Veltor.Mods.Yarv2/Lifecycle/CreatorLink.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/ParentEntityInit.h"

namespace Veltor::Yarv2 {

// Without the init no task is queued and the creator stays none. The reference is copied into the
// task, which thus does not depend on the init list still existing.
CreatorLink::CreatorLink(EntityInitContext& context) {
    const auto* init = context.Inits().Get<Common::ParentEntityInit>();
    if (init == nullptr) return;
    // The entity and its component are looked up again when the task runs:
    // either may be gone by then.
    context.World().AddFrameEndTask(
        [self = context.Entity().weak_from_this(), reference = *init](SimulationWorld& world) {
            const std::shared_ptr<SimEntity> entity = self.lock();
            if (entity == nullptr || entity->Destroyed()) return;
            if (CreatorLink* link = entity->GetOrDefault<CreatorLink>()) link->SetCreator(reference.Resolve(world));
        });
}

void CreatorLink::SetCreator(SimEntity* creator) {
    if (creator == nullptr)
        creator_.reset();
    else
        creator_ = creator->weak_from_this();
}

// A ParentEntityInit already in the set wins; without a living reference nothing is added, and the
// replacement starts with no creator.
void CreatorLink::AddCreatorInit(SimEntity&, TypeIndexedSet& inits) {
    SimEntity* creator = Creator();
    if (creator == nullptr || inits.Contains<Common::ParentEntityInit>()) return;
    inits.Add(std::make_shared<Common::ParentEntityInit>(*creator));
}

int32_t CreatorLink::CreatorSyncValue() const noexcept {
    const SimEntity* creator = Creator();
    return creator != nullptr ? static_cast<int32_t>(creator->ID()) : 0;
}

const TypeInfo& CreatorLink::StaticType() {
    using C = CreatorLink;
    static const TypeInfo& info = TypeInfo::Describe<C>("CreatorLink")
                                      .Interface<Common::ReplacementInitModifier>()
                                      .Interface<SyncedComponent>()
                                      .Property("CreatorSyncValue", &C::CreatorSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
