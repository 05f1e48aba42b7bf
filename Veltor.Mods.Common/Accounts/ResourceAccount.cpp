/*
 * Keeps a participant's money as two balances: cash_, and resources_, which is limited by
 * capacity_. Spending through TakeCash or ChangeCash goes through TakeHeld, which empties the
 * resources before it touches the cash. GiveCash and GiveResources add to one balance each and to
 * the earned_ total, while takings add to spent_. Sums are formed in 64 bits and then brought back
 * to 32, so a large balance stops at its limit instead of turning negative. A failed TakeCash can
 * also raise a low-funds notice, held back by an interval.
 */
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/SystemDescriptorKind.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace Veltor::Common {

namespace {

// Kept as 64-bit values so that they can be compared with the wide sums directly.
constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t Int32Min = std::numeric_limits<int32_t>::min();

// Stops at the nearest limit: 2147483647 + 1 stays 2147483647. The sum must already be 64 bits
// wide when it gets here.
int32_t Saturate(int64_t value) noexcept { return static_cast<int32_t>(std::clamp(value, Int32Min, Int32Max)); }

} // namespace

std::unique_ptr<Object> ResourceAccountConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ResourceAccount>(this, context.Entity());
}

const TypeInfo& ResourceAccountConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ResourceAccountConfig>("ResourceAccountConfig")
            .Base<ComponentConfig>()
            // Each participant keeps one account.
            .Marker(SystemDescriptorMarker{SystemDescriptorKind::Player})
            .Field("StartingCashLabel", &ResourceAccountConfig::StartingCashLabel)
            .Field("StartingCashDescription", &ResourceAccountConfig::StartingCashDescription)
            .Field("StartingCashValues", &ResourceAccountConfig::StartingCashValues)
            .Field("LowFundsNotification", &ResourceAccountConfig::LowFundsNotification)
            .Field("LowFundsTextNotification", &ResourceAccountConfig::LowFundsTextNotification)
            .Field("CashTickUpNotification", &ResourceAccountConfig::CashTickUpNotification)
            .Field("CashTickDownNotification", &ResourceAccountConfig::CashTickDownNotification)
            .Field("StartingCashOptionData", &ResourceAccountConfig::StartingCashOptionData)
            .Field("DefaultCash", &ResourceAccountConfig::DefaultCash)
            .Field("StartingCashVisible", &ResourceAccountConfig::StartingCashVisible)
            .Field("StartingCashLocked", &ResourceAccountConfig::StartingCashLocked)
            .Field("StartingCashDisplayOrder", &ResourceAccountConfig::StartingCashDisplayOrder)
            .Field("LowFundsNoticeInterval", &ResourceAccountConfig::LowFundsNoticeInterval)
            .Field("ResourceValues", &ResourceAccountConfig::ResourceValues)
            .Creatable();
    return info;
}

// World and owner are taken from the entity once, so the account keeps the owner it was created
// with.
ResourceAccount::ResourceAccount(const ResourceAccountConfig* config, SimEntity& entity)
    : config_(config), world_(&entity.World()), owner_(entity.Owner()) {
    if (config == nullptr) throw NullReferenceError("A resource account needs its configuration.");
    // The default holds unless there is a command manager and it knows the starting cash option;
    // then the option's text decides.
    cash_ = config->DefaultCash;
    if (WorldCommandManager* manager = world_->CommandManager())
        if (std::optional<std::string> option = manager->LobbyOption(ResourceAccountConfig::StartingCashOptionId))
            cash_ = config->StartingCashFrom(*option);
    // One millisecond further back than the interval, so that a failure at
    // game time 0 is already noticed.
    lastLowFundsNotice_ = -static_cast<int64_t>(config->LowFundsNoticeInterval) - 1;
}

// An entity that is already destroyed counts as having no account, so callers get null for it as
// well.
ResourceAccount* ResourceAccount::Of(const ParticipantObject* participant) {
    SimEntity* entity = participant != nullptr ? participant->ParticipantEntity() : nullptr;
    return entity != nullptr && !entity->Destroyed() ? entity->GetOrDefault<ResourceAccount>() : nullptr;
}

// A debit takes what it can and answers the amount really taken, as a negative number. With 100
// cash and 50 resources, a change of -200 is limited to -150, empties both balances and returns
// -150.
int32_t ResourceAccount::ChangeCash(int32_t amount) {
    if (amount < 0) {
        // Never more than is held, and nothing while the balance is below
        // zero: a debit must not turn into a credit.
        const int64_t held = std::max<int64_t>(static_cast<int64_t>(cash_) + resources_, 0);
        const int64_t limited = std::max<int64_t>(amount, -held);
        // Negating in 64 bits also works for the lowest 32-bit amount, which has no positive
        // 32-bit counterpart.
        TakeHeld(-limited);
        return static_cast<int32_t>(limited);
    }
    GiveCash(amount);
    return amount;
}

// The two totals stop at the limit independently: with the cash full, earned_ still goes on
// counting.
void ResourceAccount::GiveCash(int32_t amount) {
    if (cash_ != Int32Max) cash_ = Saturate(static_cast<int64_t>(cash_) + amount);
    if (earned_ != Int32Max) earned_ = Saturate(static_cast<int64_t>(earned_) + amount);
}

// All or nothing: when the amount is not covered, neither balance changes and only the notice may
// follow.
bool ResourceAccount::TakeCash(int32_t amount, bool notify) {
    if (TakeHeld(amount)) return true;
    if (notify) NoticeLowFunds();
    return false;
}

// With 30 resources and 100 cash, taking 50 leaves -20 in left, so the resources drop to 0 and the
// cash to 130 - 50 = 80. Taking 20 instead leaves 10 resources and does not touch the cash.
bool ResourceAccount::TakeHeld(int64_t amount) {
    const int64_t held = static_cast<int64_t>(cash_) + resources_;
    // The sum of both balances decides, so negative cash counts against the resources: with -20
    // cash and 50 resources, 40 is refused.
    if (held < amount) return false;
    const int64_t left = static_cast<int64_t>(resources_) - amount;
    // Unlike earned_, this total is narrowed without a limit.
    spent_ = static_cast<int32_t>(static_cast<int64_t>(spent_) + amount);
    if (left < 0) {
        // Uses the sum formed before any change, so the part the resources could not cover comes
        // out of the cash.
        cash_ = Saturate(held - amount);
        resources_ = 0;
    } else {
        resources_ = Saturate(left);
    }
    return true;
}

void ResourceAccount::NoticeLowFunds() {
    // Game time, frame number times timestep, so the interval follows the simulation and not the
    // wall clock.
    const int64_t now = static_cast<int64_t>(world_->FrameNumber()) * world_->Timestep();
    // The end of the interval is still silent: with an interval of 1000 and a notice at 0, a
    // failure at 1000 is skipped and one at 1001 is noticed.
    if (lastLowFundsNotice_ + config_->LowFundsNoticeInterval >= now) return;
    // Set before the checks below, so a failure that nobody can be told about starts the interval
    // too.
    lastLowFundsNotice_ = now;
    if (owner_ == nullptr) return;
    SimEntity* worldEntity = world_->WorldEntity();
    ParticipantNotices* notices = worldEntity != nullptr ? worldEntity->GetOrDefault<ParticipantNotices>() : nullptr;
    if (notices == nullptr) return;
    notices->PlayNotification(*owner_, SpeechChannel, config_->LowFundsNotification, owner_->FactionName());
    notices->ShowTextNotification(*owner_, config_->LowFundsTextNotification);
}

// An exact fit is allowed: with a capacity of 100 and 60 stored, 40 fits and 41 does not. The wide
// sum keeps a large amount from overflowing.
bool ResourceAccount::CanStoreResources(int32_t amount) const noexcept {
    return capacity_ >= static_cast<int64_t>(resources_) + amount;
}

// What does not fit is dropped and not counted as earned. With a capacity of 100 and 80 stored,
// giving 50 stores 20 and adds 20 to earned_.
void ResourceAccount::GiveResources(int32_t amount) {
    const int64_t stored = std::min<int64_t>(static_cast<int64_t>(resources_) + amount, capacity_);
    // Must come before resources_ is overwritten, because the difference needs the old amount.
    earned_ = Saturate(static_cast<int64_t>(earned_) + (stored - resources_));
    resources_ = Saturate(stored);
}

// Draws on the resources alone; cash does not make up a shortfall as it does in TakeHeld.
bool ResourceAccount::TakeResources(int32_t amount) {
    if (resources_ < amount) return false;
    resources_ = static_cast<int32_t>(static_cast<int64_t>(resources_) - amount);
    spent_ = static_cast<int32_t>(static_cast<int64_t>(spent_) + amount);
    return true;
}

void ResourceAccount::AddCapacity(int32_t amount) noexcept {
    capacity_ = Saturate(static_cast<int64_t>(capacity_) + amount);
    // Trimmed here too, as a negative amount lowers the capacity.
    if (capacity_ < resources_) resources_ = capacity_;
}

// Stored resources above the new capacity are lost without counting as spent: with 80 stored,
// going from 100 to 60 leaves 60.
void ResourceAccount::RemoveCapacity(int32_t amount) noexcept {
    capacity_ = Saturate(static_cast<int64_t>(capacity_) - amount);
    if (capacity_ < resources_) resources_ = capacity_;
}

// Only the upper end needs a limit, since two full balances add up to more than 32 bits can hold.
// A total below zero is answered as it is.
int32_t ResourceAccount::TotalHeld() const noexcept {
    return static_cast<int32_t>(std::min(static_cast<int64_t>(cash_) + resources_, Int32Max));
}

const TypeInfo& ResourceAccount::StaticType() {
    // The members are private, so they are registered as non-public fields under names without the
    // trailing underscore. Each Synced belongs to the field before it, so a field added to this
    // chain needs its own.
    static const TypeInfo& info = TypeInfo::Describe<ResourceAccount>("ResourceAccount")
                                      .Interface<SyncedComponent>()
                                      .NonPublicField("cash", &ResourceAccount::cash_)
                                      .Synced()
                                      .NonPublicField("resources", &ResourceAccount::resources_)
                                      .Synced()
                                      .NonPublicField("capacity", &ResourceAccount::capacity_)
                                      .Synced();
    return info;
}

} // namespace Veltor::Common
