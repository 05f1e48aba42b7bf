/*
 * Counts ticks down and, when the count runs out, pays the owner's account and shows the sum paid.
 * The account pointer is looked up at creation and again on each owner change, so Tick does not
 * search for it. Tick decides when to pay, Apply moves the money and measures what arrived, and
 * ShowAmount queues the text for the end of the frame.
 */
#include "Veltor.Mods.Common/Economy/PeriodicCashGrant.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Economy/CashGrantModifier.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"

#include <memory>

namespace Veltor::Common {

namespace {

// Null when there is no owner, no participant entity or no account on it. That is accepted here
// and raises an error only once Apply has to pay.
ResourceAccount* PeriodicCashGrantAccountOf(const ParticipantObject* owner) {
    SimEntity* entity = owner != nullptr ? owner->ParticipantEntity() : nullptr;
    return entity != nullptr ? entity->GetOrDefault<ResourceAccount>() : nullptr;
}

} // namespace

std::unique_ptr<Object> PeriodicCashGrantConfig::Create(EntityInitContext&) const {
    return std::make_unique<PeriodicCashGrant>(this);
}

const TypeInfo& PeriodicCashGrantConfig::StaticType() {
    using C = PeriodicCashGrantConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("PeriodicCashGrantConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Field("Interval", &C::Interval)
                                      .Field("InitialDelay", &C::InitialDelay)
                                      .Field("Amount", &C::Amount)
                                      .Field("ShowAmount", &C::ShowAmount)
                                      .Field("AmountDisplayTicks", &C::AmountDisplayTicks)
                                      .Field("ToStoredResources", &C::ToStoredResources)
                                      .Creatable();
    return info;
}

void PeriodicCashGrant::OnCreated(SimEntity& entity) {
    account_ = PeriodicCashGrantAccountOf(entity.Owner());
    ConditionalComponentOf::OnCreated(entity);
}

// The countdown is left as it is, so a new owner inherits the rest of the running wait.
void PeriodicCashGrant::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    account_ = PeriodicCashGrantAccountOf(newOwner);
}

void PeriodicCashGrant::Tick(SimEntity& entity) {
    // Tested before the second condition: when both hold, the countdown is reset rather than
    // paused.
    if (IsDisabled()) {
        countdown_ = Config().Interval;
        return;
    }
    if (SecondConditionMet()) return;
    // Pays on the tick that takes the count below zero. With Interval 2 the ticks after a payment
    // leave 1, 0 and -1, so the third one pays; an InitialDelay of 0 pays on the first counted
    // tick.
    if (--countdown_ >= 0) return;
    const int32_t amount = ScaleCashGrant(entity, Config().Amount);
    countdown_ = Config().Interval;
    Apply(entity, amount);
}

int32_t PeriodicCashGrant::Apply(SimEntity& entity, int32_t amount) {
    if (account_ == nullptr) throw NullReferenceError("a periodic cash grant whose owner has no resource account");
    int32_t applied = 0;
    if (Config().ToStoredResources) {
        // The gain is measured from the balance, so a store with room for 10 of 20 reports 10.
        const int32_t before = account_->Resources();
        account_->GiveResources(amount);
        applied = account_->Resources() - before;
    } else {
        applied = account_->ChangeCash(amount);
    }
    if (Config().ShowAmount && applied != 0) ShowAmount(entity, applied);
    return applied;
}

void PeriodicCashGrant::ShowAmount(SimEntity& entity, int32_t amount) const {
    const Int3Position at = entity.CenterPosition();
    const ArgbColor colour = entity.Owner() != nullptr ? entity.Owner()->Colour() : ArgbColor(0xFFFFFFFFu);
    const int32_t duration = Config().AmountDisplayTicks;
    // Captures copies, since the task runs after this call has returned and must not depend on the
    // entity still existing.
    entity.World().AddFrameEndTask([at, colour, amount, duration](SimulationWorld& world) {
        world.AddEffect(std::make_unique<FloatingTextEffect>(at, colour, amount, duration));
    });
}

const TypeInfo& PeriodicCashGrant::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PeriodicCashGrant>("PeriodicCashGrant")
                                      .Base<TwoConditionComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
