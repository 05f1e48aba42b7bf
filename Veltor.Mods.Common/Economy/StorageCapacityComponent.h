#pragma once

// Storage room that an entity gives its owner's resource account while it is
// in the world. A proportional share of the stored resources counts as kept
// here: the entity's loss (its death) takes that share from the account,
// and a capture moves it to the captor's account.
//
// A change of owner takes the entity out of the world under the old owner
// and puts it back under the new one. The share is taken from the old
// account as it stood before the change, and the room the old account no
// longer has is cut only at the end of the frame, so that a capture told
// right after the change still finds the share to move.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/CaptureInterfaces.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Common {

class ResourceAccount;

class StorageCapacityComponentConfig final : public ComponentConfig {
public:
    int32_t Capacity = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class StorageCapacityComponent final : public Object,
                                       public AddedToWorldListener,
                                       public RemovedFromWorldListener,
                                       public OwnerChangedListener,
                                       public TakeOverListener,
                                       public DeathListener {
public:
    StorageCapacityComponent(SimEntity& entity, const StorageCapacityComponentConfig& config);

    const StorageCapacityComponentConfig& Config() const noexcept { return config_; }
    // The current owner's account; null when the owner has none.
    ResourceAccount* Account() const noexcept { return account_; }
    // Capacity * stored / the account's capacity (64-bit product, truncated);
    // 0 without an account or while its capacity is 0.
    int32_t Share() const noexcept;

    void AddedToWorld(SimEntity& entity) override;
    // Gives the room back, cutting what no longer fits (at the end of the
    // frame when the owner is changing).
    void RemovedFromWorld(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    // Moves the share held before the change of owner: out of the old
    // account when it still holds it, into the new one as far as it fits.
    void TakenOver(SimEntity& target, SimEntity& actor, ParticipantObject* oldOwner, ParticipantObject* newOwner,
                   int32_t noticeValue, int32_t secondNoticeValue) override;
    // The share is lost with the entity, when the account holds that much.
    void OnKilled(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t ShareOf(const ResourceAccount* account) const noexcept;

    // The share taken as the entity left the world for a change of owner,
    // for the capture that may follow it.
    struct ShareBeforeChange {
        ParticipantObject* OldOwner;
        int32_t Share;
        // The entity's generation once the change is done.
        int32_t Generation;
    };

    const StorageCapacityComponentConfig& config_;
    ResourceAccount* account_;
    // The account that holds this room now; null while out of the world.
    ResourceAccount* holding_ = nullptr;
    std::optional<ShareBeforeChange> shareBeforeChange_;
};

} // namespace Veltor::Common
