/*
 * Pays out and removes a sold entity in a single tick. The constructor finds the hit points and
 * the sale rules and keeps plain pointers to both, so a kind without rules fails there and not
 * halfway through a sale. Tick then works out the refund, pays it, tells the listeners and gives
 * the text and notices. Destroying the entity comes last, since the steps before it still read the
 * entity.
 */
#include "Veltor.Mods.Common/Commands/Structures/SellAction.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Accounts/DescriptorValue.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Commands/Structures/SaleRules.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"
#include "Veltor.Mods.Common/Health/HitPointsSource.h"
#include "Veltor.Mods.Common/Interfaces/SaleListener.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

const SaleRules& RulesOf(const SimEntity& entity) {
    const EntityDescriptor* descriptor = entity.Descriptor();
    const SaleRules* rules = descriptor != nullptr ? descriptor->GetConfigOrDefault<SaleRules>() : nullptr;
    if (rules == nullptr)
        throw NullReferenceError(
            fmt::format("The entity {} cannot be sold: its kind has no sale rules.", entity.ToString()));
    return *rules;
}

} // namespace

SellAction::SellAction(const SimEntity& entity, bool showText)
    : health_(entity.GetOrDefault<HitPointsSource>()), rules_(&RulesOf(entity)), showText_(showText) {
    SetInterruptible(false);
}

// With 150 of 300 hit points, 50 percent and a value of 2000, the share is 100000, scaled is
// 15000000, and dividing by 30000 gives 500.
int32_t SellAction::Refund(int32_t hitPoints, int32_t maxHitPoints, int32_t percent, int32_t value) {
    const int32_t share = percent * value; // wraps: the build uses -fwrapv
    // Widened before multiplying, as 30000 hit points times a share of 100000 already passes
    // int32. Dividing once, at the end, loses less than one unit: 1 of 3 hit points at 50 percent
    // of 100 gives 5000 / 300 = 16.
    const int64_t scaled = static_cast<int64_t>(hitPoints) * share;
    return static_cast<int32_t>(Divide<int64_t>(scaled, static_cast<int64_t>(maxHitPoints) * 100));
}

bool SellAction::ShowsSaleText(bool showText, int32_t refund, const ParticipantObject* owner,
                               const ParticipantObject* viewer) {
    // The owner is tested before it is used, so an entity without one shows no text.
    return showText && refund > 0 && owner != nullptr && owner->IsAlliedWith(viewer);
}

bool SellAction::Tick(SimEntity& entity) {
    // Worked out when the action runs, not when it was queued, so damage taken in between lowers
    // the refund.
    const int32_t value = DescriptorValue(entity);
    // An entity without hit points counts as 1 of 1, which gives the full share and keeps the
    // divisor in Refund from being 0.
    const int32_t hp = health_ != nullptr ? health_->HitPoints() : 1;
    const int32_t max = health_ != nullptr ? health_->MaxHitPoints() : 1;
    const int32_t refund = Refund(hp, max, rules_->SaleRefundPercent(), value);

    // Without an owner nobody is paid and the text and notices are skipped, but the listeners are
    // still told and the entity is still destroyed.
    ParticipantObject* owner = entity.Owner();
    SimEntity* ownerEntity = owner != nullptr ? owner->ParticipantEntity() : nullptr;
    // A debit takes at most what the account holds (cash and resources,
    // summed in 64 bits).
    if (ResourceAccount* account = ownerEntity != nullptr ? ownerEntity->GetOrDefault<ResourceAccount>() : nullptr)
        account->ChangeCash(refund);

    for (SaleListener& listener : entity.All<SaleListener>()) listener.Sold(entity);

    if (ShowsSaleText(showText_, refund, owner, entity.World().ViewingParticipant())) ShowSaleText(entity, refund);

    SimEntity* worldEntity = entity.World().WorldEntity();
    ParticipantNotices* notices = worldEntity != nullptr ? worldEntity->GetOrDefault<ParticipantNotices>() : nullptr;
    if (owner != nullptr && notices != nullptr) {
        if (rules_->SaleNotification().has_value())
            notices->PlayNotification(*owner, NotificationChannel, *rules_->SaleNotification(), owner->FactionName());
        if (rules_->SaleTextNotification().has_value())
            notices->ShowTextNotification(*owner, *rules_->SaleTextNotification());
    }
    entity.Destroy();
    return true;
}

// Tick calls this only after ShowsSaleText has returned true, which needs an owner; that is why
// Owner() is used below without a null check.
void SellAction::ShowSaleText(SimEntity& entity, int32_t refund) const {
    // Taken now: the entity is disposed (by this tick's Destroy) before the
    // task runs, so the task reads nothing of it.
    if (entity.Position() == nullptr) return;
    const Int3Position centre = entity.CenterPosition();
    const ArgbColor colour = entity.Owner()->Colour();
    entity.World().AddFrameEndTask([centre, colour, refund](SimulationWorld& world) {
        world.AddEffect(std::make_unique<FloatingTextEffect>(centre, colour, refund, SaleTextTicks));
    });
}

const TypeInfo& SellAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SellAction>("SellAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Common
