/*
 * Pays or charges the collector's owner through a task at the end of the frame. Activate queues
 * the task and then runs the base effect at once, so the base part comes before the money moves.
 * AmountFor limits a charge to what the account holds.
 */
#include "Veltor.Mods.Common/Pickups/CashEffect.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"

#include <algorithm>
#include <memory>

namespace Veltor::Common {

std::unique_ptr<Object> CashEffectConfig::Create(EntityInitContext& context) const {
    return std::make_unique<CashEffect>(context, *this);
}

const TypeInfo& CashEffectConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CashEffectConfig>("CashEffectConfig")
                                      .Base<PickupEffectConfig>()
                                      .Field("Amount", &CashEffectConfig::Amount)
                                      .Field("ShowAmount", &CashEffectConfig::ShowAmount)
                                      .Creatable();
    return info;
}

// A payment passes unchanged. A charge of -500 against 300 held gives max(-500, -300) = -300; a
// negative holding is treated as 0 and gives 0.
int32_t CashEffect::AmountFor(int32_t amount, int32_t held) noexcept {
    if (amount >= 0) return amount;
    return std::max(amount, -std::max(held, 0));
}

void CashEffect::Activate(SimEntity& collector) {
    // The task holds a shared pointer to the collector and copies of the settings, so it needs
    // neither the effect nor its config when it runs. Owner and holdings are read at that time, so
    // an earlier charge in the same frame is already taken into account.
    collector.World().AddFrameEndTask([self = collector.shared_from_this(), amount = config_->Amount,
                                       show = config_->ShowAmount](SimulationWorld& w) {
        const ParticipantObject* owner = self->Owner();
        SimEntity* own = owner != nullptr ? owner->ParticipantEntity() : nullptr;
        ResourceAccount* account = own != nullptr ? own->GetOrDefault<ResourceAccount>() : nullptr;
        // Without an account no text is shown either. Past this point the owner is known to be
        // non-null, which the colour below relies on.
        if (account == nullptr) return;
        const int32_t changed = AmountFor(amount, account->TotalHeld());
        if (changed >= 0)
            account->GiveCash(changed);
        else
            account->TakeCash(-changed, false);
        // Shows the clamped amount, not the configured one.
        if (show)
            w.AddEffect(std::make_unique<FloatingTextEffect>(self->CenterPosition(), owner->Colour(),
                                                             FormatSignedAmount(changed), ShownTicks));
    });
    PickupEffect::Activate(collector);
}

const TypeInfo& CashEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CashEffect>("CashEffect").Base<PickupEffect>();
    return info;
}

} // namespace Veltor::Common
