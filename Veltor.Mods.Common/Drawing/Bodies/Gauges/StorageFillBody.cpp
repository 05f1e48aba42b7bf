/*
 * Shows the fill of the owner's storage as a frame of the body's sequence. Both starting and
 * returning from a one-shot sequence lead to ShowFill, which installs a callback that reads
 * account_ at each fetch.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/StorageFillBody.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/StorageFillFrame.h"

namespace Veltor::Common {

StorageFillBody::StorageFillBody(EntityInitContext& init, const StorageFillBodyConfig& config)
    : BodyAnimation(init, config), settings_(&config), account_(ResourceAccount::Of(init.Entity().Owner())) {}

void StorageFillBody::StartBody(SimEntity& entity) {
    BodyAnimation::StartBody(entity);
    ShowFill(entity);
}

void StorageFillBody::ReturnToDefault(SimEntity& entity) { ShowFill(entity); }

void StorageFillBody::ShowFill(SimEntity& entity) {
    // The callback captures this rather than the account, so it sees later changes of account_. A
    // null account is allowed and gives frame 0.
    ShowFetchedFrame(VariantForDamage(entity, settings_->Sequence),
                     [this] { return StorageFillFrame(account_, settings_->FillScale, Body().SequenceLength()); });
}

void StorageFillBody::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    // Swapping the pointer is enough: the running callback uses the new account at its next fetch,
    // with no need to play the sequence again.
    account_ = ResourceAccount::Of(newOwner);
}

const TypeInfo& StorageFillBody::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<StorageFillBody>("StorageFillBody").Base<BodyAnimation>().Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
