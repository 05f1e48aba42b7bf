#pragma once

// The entity that created this one, named by the ParentEntityInit it was
// built with. The reference is resolved at the end of the first frame (the
// creator may be built in the same frame), so the creator reads as none
// until then, and stays none when the reference names no entity. A
// replacement of the entity is built with the same creator.

#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Movement/ReplacementInterfaces.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Yarv2 {

class CreatorLink final : public Object, public Common::ReplacementInitModifier, public SyncedComponent {
public:
    explicit CreatorLink(EntityInitContext& context);

    // Null when none, or once it is gone.
    SimEntity* Creator() const noexcept { return creator_.lock().get(); }
    void SetCreator(SimEntity* creator);

    // Hands the creator on to the replacement.
    void AddCreatorInit(SimEntity& entity, TypeIndexedSet& inits);
    void ModifyReplacementInits(SimEntity& entity, TypeIndexedSet& inits) override { AddCreatorInit(entity, inits); }

    // The creator's ID, 0 for none.
    int32_t CreatorSyncValue() const noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::weak_ptr<SimEntity> creator_;
};

} // namespace Veltor::Yarv2
