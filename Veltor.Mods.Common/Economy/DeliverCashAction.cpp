/*
 * Carries out a cash delivery once the approach has reached its target. OnReached moves the cash
 * through TransferCash, tells the target's listeners and then the deliverer's what was really
 * moved, and last takes the deliverer out of the world. TransferCash is static, so the same
 * transfer can be made without an action.
 */
#include "Veltor.Mods.Common/Economy/DeliverCashAction.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Accounts/ParticipantScore.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Economy/DeliveryListeners.h"
#include "Veltor.Mods.Common/Effects/ShowAmountTask.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

ResourceAccount* DeliverCashActionAccountOf(const ParticipantObject* participant) {
    SimEntity* entity = participant != nullptr ? participant->ParticipantEntity() : nullptr;
    return entity != nullptr ? entity->GetOrDefault<ResourceAccount>() : nullptr;
}

} // namespace

DeliverCashAction::DeliverCashAction(SimEntity& entity, CommandTarget target, int32_t amount, int32_t bonus,
                                     int32_t value, std::optional<ArgbColor> lineColour)
    : ApproachTargetAction(entity, std::move(target), value, lineColour), amount_(amount), bonus_(bonus) {}

const TypeInfo& DeliverCashAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DeliverCashAction>("DeliverCashAction").Base<ApproachTargetAction>();
    return info;
}

int32_t DeliverCashAction::TransferCash(SimEntity& entity, SimEntity& target, int32_t amount, int32_t bonus) {
    int32_t moved = 0;
    if (ResourceAccount* account = DeliverCashActionAccountOf(target.Owner())) {
        if (amount < 0) {
            // What is held may exceed the int32 range.
            const int64_t held = int64_t{account->Cash()} + account->Resources();
            // Taking 500 from 300 held gives max(-500, -300) = -300; a negative holding counts as
            // 0. The result lies between amount and 0, so it fits the narrower type.
            moved = static_cast<int32_t>(std::max<int64_t>(amount, -std::max<int64_t>(held, 0)));
            // A refused withdrawal must be reported as 0, because the listeners and the floating
            // text use this number.
            if (moved != 0 && !account->TakeCash(-moved, false)) moved = 0;
        } else {
            account->GiveCash(amount);
            moved = amount;
        }
    }
    // The bonus depends only on the owners differing: allies count too, and it is paid even when
    // no cash moved.
    if (target.Owner() != entity.Owner())
        if (ParticipantScore* score = ParticipantScore::Of(entity.Owner())) score->Add(bonus);

    SimulationWorld& world = entity.World();
    const ParticipantObject* owner = entity.Owner();
    // Only a viewer allied with the deliverer's owner sees the amount. The task shares ownership
    // of the target, which keeps it alive until the frame ends.
    if (owner != nullptr && owner->IsAlliedWith(world.ViewingParticipant())) {
        world.AddFrameEndTask(ShowAmountTask{target.shared_from_this(), moved});
    }
    return moved;
}

bool DeliverCashAction::OnReached(SimEntity& entity, SimEntity& target) {
    const int32_t moved = TransferCash(entity, target, amount_, bonus_);
    for (DeliveryReceivedListener& l : target.All<DeliveryReceivedListener>())
        l.DeliveryReceived(target, entity, moved);
    for (DeliveryMadeListener& l : entity.All<DeliveryMadeListener>()) l.DeliveryMade(entity, target, moved);
    // Removal comes after the listeners, so they are called before this action removes the
    // deliverer. One of them may already have removed it, hence the test.
    if (entity.InWorld()) entity.World().RemoveEntity(entity);
    return true;
}

} // namespace Veltor::Common
