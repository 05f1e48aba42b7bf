#pragma once

// A body animation that shows the fill level of the owner's storage: its
// default sequence (in the entity's damage-state variant) at the frame the
// owner's account gives at every tick, wherever the plain body would loop
// it. After a change of owner it follows the new owner's account.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/StorageFillBodyConfig.h"

namespace Veltor::Common {

class ResourceAccount;

class StorageFillBody : public BodyAnimation, public OwnerChangedListener {
public:
    StorageFillBody(EntityInitContext& init, const StorageFillBodyConfig& config);

    // The owner's account; null while the owner has none.
    const ResourceAccount* Account() const noexcept { return account_; }

    void StartBody(SimEntity& entity) override;
    void ReturnToDefault(SimEntity& entity) override;
    void ShowFill(SimEntity& entity);
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const StorageFillBodyConfig* settings_;
    const ResourceAccount* account_;
};

} // namespace Veltor::Common
