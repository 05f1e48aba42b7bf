/*
 * Keeps a running supply and demand for one participant and turns their changes into calls on the
 * owner's entities and reminders to the owner. UpdateEntity and RemoveEntity change the recorded
 * contribution first and then the totals, and UpdateState compares the result with the last known
 * state to decide who is told. Tick handles what no report triggers: a switch of unlimited supply,
 * the timed reminder and the end of an outage. Outage flag components read the remaining ticks
 * back from here, so those must be set before the components are called.
 */
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptions.h"
#include "Veltor.Mods.Common/Economy/SupplyContributionComponent.h"
#include "Veltor.Mods.Common/Economy/SupplyOutageFlagComponent.h"
#include "Veltor.Mods.Common/Economy/SupplyStateListener.h"
#include "Veltor.Mods.Common/Flags/OwnerStockFlags.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

#include <utility>
#include <vector>

namespace Veltor::Common {

std::unique_ptr<Object> SupplyBalanceComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<SupplyBalanceComponent>(context.Entity(), *this);
}

const TypeInfo& SupplyBalanceComponentConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SupplyBalanceComponentConfig>("SupplyBalanceComponentConfig")
            .Base<ComponentConfig>()
            .Field("SpeechNotification", &SupplyBalanceComponentConfig::SpeechNotification)
            .Field("TextNotification", &SupplyBalanceComponentConfig::TextNotification)
            .Field("NotificationInterval", &SupplyBalanceComponentConfig::NotificationInterval)
            .Creatable();
    return info;
}

// The interval only gives the reminders their starting setting; SetNoticesEnabled can change it
// later. The configuration is held by reference and must outlive the component.
SupplyBalanceComponent::SupplyBalanceComponent(SimEntity& entity, const SupplyBalanceComponentConfig& config)
    : entity_(&entity), config_(config), clock_(&MillisecondClock::Steady()),
      noticesEnabled_(config.NotificationInterval > 0) {}

SupplyBalanceComponent* SupplyBalanceComponent::Of(const ParticipantObject* participant) {
    SimEntity* entity = participant != nullptr ? participant->ParticipantEntity() : nullptr;
    // A destroyed participant entity counts as having no balance, so callers need to test only the
    // result for null.
    return entity != nullptr && !entity->Destroyed() ? entity->GetOrDefault<SupplyBalanceComponent>() : nullptr;
}

void SupplyBalanceComponent::Created(SimEntity& entity) {
    // The debug options may come after this component on the entity, so
    // they are looked up once every component is made.
    debugOptions_ = entity.GetOrDefault<DeveloperOptions>();
    // Seeds the value Tick compares with, so an option already on at creation is not taken for a
    // change.
    unlimitedSeen_ = Unlimited();
}

int32_t SupplyBalanceComponent::Supply() const { return SaturatingCast<int32_t>(supply_); }
int32_t SupplyBalanceComponent::Demand() const { return SaturatingCast<int32_t>(demand_); }
// Subtracts in 64 bits before cutting. A supply of 3000000000 and a demand of 2999999900 give 100,
// while the two cut totals would both read 2147483647 and differ by 0.
int32_t SupplyBalanceComponent::Excess() const { return SaturatingCast<int32_t>(supply_ - demand_); }

SupplyState SupplyBalanceComponent::State() const noexcept {
    if (supply_ >= demand_) return SupplyState::Normal;
    // Halving rounds down and the test is strict: for a demand of 100, a supply of 51 is low and
    // 50 is critical.
    return supply_ > demand_ / 2 ? SupplyState::Low : SupplyState::Critical;
}

int64_t SupplyBalanceComponent::ContributionOf(const SimEntity& entity) const {
    const int64_t* amount = contributions_.Find(entity.ID());
    return amount != nullptr ? *amount : 0;
}

bool SupplyBalanceComponent::DebugCommandsAllowed() const noexcept {
    return debugOptions_ != nullptr && debugOptions_->Enabled();
}

bool SupplyBalanceComponent::Unlimited() const noexcept {
    return debugOptions_ != nullptr && debugOptions_->SupplyUnlimited();
}

// A negative amount raises the demand by its magnitude: adding -30 to a demand of 100 makes 130.
// Zero takes the same branch and changes nothing.
void SupplyBalanceComponent::Add(int64_t amount) noexcept {
    if (amount > 0)
        supply_ += amount;
    else
        demand_ -= amount;
}

// Undoes Add. It needs the exact amount that was added, because the sign picks the total that is
// reduced.
void SupplyBalanceComponent::Subtract(int64_t amount) noexcept {
    if (amount > 0)
        supply_ -= amount;
    else
        demand_ += amount;
}

void SupplyBalanceComponent::UpdateEntity(SimEntity& entity) {
    if (!entity.InWorld()) return;
    // Read before the new sum is recorded: this is the amount to take out of the totals below.
    const int64_t old = ContributionOf(entity);
    int64_t amount = 0;
    // Sums the whole entity, so a report from one of several components covers them all, and a
    // repeated report ends at the equality test.
    for (SupplyContributionComponent& contribution : entity.All<SupplyContributionComponent>())
        if (!contribution.IsDisabled()) amount += contribution.Amount();
    // Recorded even under unlimited supply, because Tick rebuilds the totals from these entries
    // when it ends.
    contributions_.Set(entity.ID(), amount);
    if (amount == old || Unlimited()) return;
    Subtract(old);
    Add(amount);
    UpdateState();
}

void SupplyBalanceComponent::RemoveEntity(SimEntity& entity) {
    if (entity.InWorld()) return;
    const int64_t* recorded = contributions_.Find(entity.ID());
    // Each contribution component of a leaving entity may call here; the first call removes the
    // entry and later ones stop at this test, so the amount is taken off once.
    if (recorded == nullptr) return;
    const int64_t amount = *recorded;
    contributions_.Remove(entity.ID());
    if (Unlimited()) return;
    Subtract(amount);
    UpdateState();
}

void SupplyBalanceComponent::UpdateState() {
    overDemanded_ = supply_ - demand_ < 0;
    // Only a crossing between enough and too little calls the listeners here; a move from low to
    // critical reaches just the state flags below.
    if (overDemanded_ != wasOverDemanded_) NotifyStateChanged();
    // One interval (and a millisecond) back, so that the next tick reminds
    // at once whatever the clock reads.
    if (overDemanded_ && !wasOverDemanded_) lastNoticeTime_ = -static_cast<int64_t>(config_.NotificationInterval) - 1;
    wasOverDemanded_ = overDemanded_;
    // The state flags read the state itself, which also moves between low
    // and critical.
    const SupplyState state = State();
    if (state != lastState_) {
        lastState_ = state;
        ForOwnedLive<SupplyStateFlag>([](SimEntity& e, SupplyStateFlag& flag) { flag.OnSupplyChanged(e); });
    }
}

template <class T>
void SupplyBalanceComponent::ForOwnedLive(const auto& action) {
    const ParticipantObject* owner = entity_->Owner();
    // Gathered first: the calls may grant flags, and flag changes may
    // enable or disable components of the registry being walked.
    std::vector<std::pair<std::shared_ptr<SimEntity>, T*>> pairs;
    // The shared pointers keep each gathered entity alive until its call. The conditions are
    // tested only while gathering, so an entity that an earlier call changes is still visited.
    for (const auto& [entity, component] : entity_->World().Components().All<T>())
        if (entity->Owner() == owner && entity->InWorld() && !entity->IsDead())
            pairs.emplace_back(entity->shared_from_this(), component);
    for (auto& [entity, component] : pairs) action(*entity, *component);
}

void SupplyBalanceComponent::NotifyStateChanged() {
    ForOwnedLive<SupplyStateListener>([](SimEntity& e, SupplyStateListener& l) { l.SupplyStateChanged(e); });
}

// A new duration replaces the remaining ticks rather than adding to them. A duration below 1 makes
// the flag components give their flags back at once.
void SupplyBalanceComponent::StartOutage(int32_t duration) {
    outageRemaining_ = duration;
    outageDuration_ = duration;
    ApplyOutage();
}

void SupplyBalanceComponent::ApplyOutage() {
    ForOwnedLive<SupplyOutageFlagComponent>([](SimEntity& e, SupplyOutageFlagComponent& c) { c.Update(e); });
}

void SupplyBalanceComponent::Tick(SimEntity& entity) {
    const bool unlimited = Unlimited();
    if (unlimited != unlimitedSeen_) {
        // Both directions start from zero. Leaving unlimited supply adds every recorded entry
        // again: entries of 100 and -150 give a supply of 100 and a demand of 150, and the
        // reminder below can follow in this same tick.
        supply_ = 0;
        demand_ = 0;
        if (!unlimited)
            for (const auto& [id, amount] : contributions_) Add(amount);
        unlimitedSeen_ = unlimited;
        UpdateState();
    }

    if (noticesEnabled_ && overDemanded_) {
        const int64_t now = clock_->NowMilliseconds();
        // When over-demand begins with an interval of 10000, the last time is -10001, so even a
        // clock reading of 0 passes, as 0 is above -1.
        if (now > lastNoticeTime_ + config_.NotificationInterval) {
            const ParticipantObject* owner = entity.Owner();
            SimEntity* worldEntity = entity.World().WorldEntity();
            ParticipantNotices* notices =
                worldEntity != nullptr ? worldEntity->GetOrDefault<ParticipantNotices>() : nullptr;
            if (owner != nullptr && notices != nullptr) {
                notices->PlayNotification(*owner, SpeechChannel, config_.SpeechNotification, owner->FactionName());
                if (!config_.TextNotification.empty()) notices->ShowTextNotification(*owner, config_.TextNotification);
            }
            // Set even when there was no owner or no notices, so the next attempt also waits an
            // interval.
            lastNoticeTime_ = now;
        }
    }

    if (outageRemaining_ >= 1) {
        outageRemaining_ -= 1;
        // The flag components are called only at the two ends: an outage of 3 counts down 2, 1, 0,
        // and they are updated again on the third tick.
        if (outageRemaining_ == 0) ApplyOutage();
    }
}

void SupplyBalanceComponent::ReceiveCommand(SimEntity&, const CommandRecord& command) {
    // Without an options component on the entity the command is ignored.
    if (!DebugCommandsAllowed() || command.Name() != OutageCommand) return;
    StartOutage(static_cast<int32_t>(command.ExtraData()));
}

const TypeInfo& SupplyBalanceComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SupplyBalanceComponent>("SupplyBalanceComponent")
                                      .Interface<SupplySource>()
                                      .Interface<CreatedListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<CommandReceiver>()
                                      .Property("Supply", &SupplyBalanceComponent::Supply)
                                      .Property("Demand", &SupplyBalanceComponent::Demand)
                                      .Property("OutageRemaining", &SupplyBalanceComponent::OutageRemaining)
                                      .Property("OutageDuration", &SupplyBalanceComponent::OutageDuration)
                                      .Property("NoticesEnabled", &SupplyBalanceComponent::NoticesEnabled,
                                                &SupplyBalanceComponent::SetNoticesEnabled);
    return info;
}

} // namespace Veltor::Common
