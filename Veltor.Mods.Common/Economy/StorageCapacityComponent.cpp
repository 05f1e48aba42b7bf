/*
 * Adds storage room to the owner's ResourceAccount while the entity is in the world, and settles
 * the stored share when it leaves, dies or is captured. account_ follows the owner, while holding_
 * remembers the account that was really given the room, so removal undoes the right one. In a
 * change of owner, RemovedFromWorld records the share, TakenOver may move it, and a frame-end task
 * cuts the excess and drops the record.
 */
#include "Veltor.Mods.Common/Economy/StorageCapacityComponent.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"

namespace Veltor::Common {

std::unique_ptr<Object> StorageCapacityComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<StorageCapacityComponent>(context.Entity(), *this);
}

const TypeInfo& StorageCapacityComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StorageCapacityComponentConfig>("StorageCapacityComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Capacity", &StorageCapacityComponentConfig::Capacity)
                                      .Creatable();
    return info;
}

StorageCapacityComponent::StorageCapacityComponent(SimEntity& entity, const StorageCapacityComponentConfig& config)
    : config_(config), account_(ResourceAccount::Of(entity.Owner())) {}

// With Capacity 2000, 1500 stored and an account capacity of 5000, the share is 2000 * 1500 / 5000
// = 600. The zero test guards the division.
int32_t StorageCapacityComponent::ShareOf(const ResourceAccount* account) const noexcept {
    if (account == nullptr || account->Capacity() == 0) return 0;
    return SaturatingCast<int32_t>(static_cast<int64_t>(config_.Capacity) * account->Resources() / account->Capacity());
}

int32_t StorageCapacityComponent::Share() const noexcept { return ShareOf(account_); }

// The owner is asked again, as it may differ from the one at construction.
void StorageCapacityComponent::AddedToWorld(SimEntity& entity) {
    account_ = ResourceAccount::Of(entity.Owner());
    holding_ = account_;
    if (holding_ != nullptr) holding_->AddCapacity(config_.Capacity);
}

void StorageCapacityComponent::RemovedFromWorld(SimEntity& entity) {
    ResourceAccount* account = holding_;
    // Cleared first, so a second removal without a new AddedToWorld takes no room away twice.
    holding_ = nullptr;
    if (account == nullptr) return;
    if (!entity.ChangingOwner()) {
        account->RemoveCapacity(config_.Capacity);
        return;
    }
    // The share must be measured before the capacity is lowered. In the example of 1500 stored,
    // lowering 5000 to 3000 first would give 2000 * 1500 / 3000 = 1000 instead of 600. The
    // generation is stored one higher, to match the entity after the change.
    shareBeforeChange_ = ShareBeforeChange{entity.Owner(), ShareOf(account), entity.Generation() + 1};
    account->SetCapacity(SaturatingCast<int32_t>(static_cast<int64_t>(account->Capacity()) - config_.Capacity));
    // By the end of the frame a capture has been told: the share is gone
    // (or stays), and the old account keeps only what fits.
    entity.World().AddFrameEndTask([owner = account->Owner(), weak = entity.weak_from_this(), this](SimulationWorld&) {
        // The account is looked up again through its owner and may be null by now. This cut does
        // not touch the entity, so it happens even if the entity is gone.
        if (ResourceAccount* left = ResourceAccount::Of(owner); left != nullptr && left->Resources() > left->Capacity())
            left->SetResources(left->Capacity());
        // The entity owns this component: while it lives, so does this.
        if (weak.lock() != nullptr) shareBeforeChange_.reset();
    });
}

// holding_ is left alone here, since it changes only on entering or leaving the world.
void StorageCapacityComponent::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    account_ = ResourceAccount::Of(newOwner);
}

void StorageCapacityComponent::TakenOver(SimEntity& target, SimEntity&, ParticipantObject* oldOwner,
                                         ParticipantObject* newOwner, int32_t, int32_t) {
    // Copied and cleared before the checks, so one record serves at most one capture. A different
    // old owner or generation means the record belongs to another change, and nothing is moved.
    const std::optional<ShareBeforeChange> before = shareBeforeChange_;
    shareBeforeChange_.reset();
    if (!before || before->OldOwner != oldOwner || before->Generation != target.Generation()) return;
    if (ResourceAccount* from = ResourceAccount::Of(oldOwner)) from->TakeResources(before->Share);
    if (ResourceAccount* to = ResourceAccount::Of(newOwner)) to->GiveResources(before->Share);
}

void StorageCapacityComponent::OnKilled(SimEntity&, const DamageEvent&) {
    if (account_ != nullptr) account_->TakeResources(Share());
}

const TypeInfo& StorageCapacityComponent::StaticType() {
    // The listener interfaces here match the class's listener bases one for one; a base added
    // there belongs here too.
    static const TypeInfo& info = TypeInfo::Describe<StorageCapacityComponent>("StorageCapacityComponent")
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<TakeOverListener>()
                                      .Interface<DeathListener>();
    return info;
}

} // namespace Veltor::Common
