#pragma once

// A participant's money: a cash balance, stored resources up to a capacity,
// and running totals of what was earned and spent. Purchases take stored
// resources first and the rest from cash; a failed purchase may remind the
// owner, at most once per configured interval.
//
// Sums that can leave the int32 range are taken in 64 bits: what is held
// (cash + resources) may exceed it, and cash and earned stop at the int32
// limits instead of wrapping.

#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"

#include <cstdint>
#include <string_view>

namespace Veltor {
class ParticipantObject;
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

class ResourceAccount : public Object, public SyncedComponent {
public:
    // The channel spoken notices play on.
    static constexpr std::string_view SpeechChannel = "Speech";

    // Starting cash from the match setup's option, DefaultCash when it is
    // missing or does not parse as an int32 (ResourceAccountConfig::
    // StartingCashFrom).
    ResourceAccount(const ResourceAccountConfig* config, SimEntity& entity);

    // The account on the participant's own entity; null without either.
    static ResourceAccount* Of(const ParticipantObject* participant);

    const ResourceAccountConfig& Config() const noexcept { return *config_; }
    ParticipantObject* Owner() const noexcept { return owner_; }
    int32_t Cash() const noexcept { return cash_; }
    int32_t Resources() const noexcept { return resources_; }
    int32_t Capacity() const noexcept { return capacity_; }
    int32_t Earned() const noexcept { return earned_; }
    int32_t Spent() const noexcept { return spent_; }
    int64_t LastLowFundsNotice() const noexcept { return lastLowFundsNotice_; }

    // A negative amount takes at most what is held (nothing while cash and
    // resources together are below zero), without a notice, and gives back
    // the amount actually taken; otherwise it is given.
    int32_t ChangeCash(int32_t amount);
    // Raises cash and earned, each stopping at the int32 limits; cash or
    // earned that stands at 2147483647 is not raised.
    void GiveCash(int32_t amount);
    // False, changing nothing, when cash and resources together fall short;
    // with notify, the owner then hears and reads the low-funds notice
    // unless the last one is more recent than the interval.
    bool TakeCash(int32_t amount, bool notify = false);
    bool CanStoreResources(int32_t amount) const noexcept;
    // Stores up to the capacity; only what was stored counts as earned.
    void GiveResources(int32_t amount);
    bool TakeResources(int32_t amount);
    // Capacity stops at the int32 limits, so that it cannot wrap below
    // what is stored.
    void AddCapacity(int32_t amount) noexcept;
    // Resources above the new capacity are lost.
    void RemoveCapacity(int32_t amount) noexcept;
    // Cash plus resources, stopping at 2147483647.
    int32_t TotalHeld() const noexcept;

    // Test and tool access to the balances.
    void SetCash(int32_t cash) noexcept { cash_ = cash; }
    void SetResources(int32_t resources) noexcept { resources_ = resources; }
    void SetCapacity(int32_t capacity) noexcept { capacity_ = capacity; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool TakeHeld(int64_t amount);
    void NoticeLowFunds();

    const ResourceAccountConfig* config_;
    SimulationWorld* world_;
    ParticipantObject* owner_;
    int32_t cash_ = 0;
    int32_t resources_ = 0;
    int32_t capacity_ = 0;
    int32_t earned_ = 0;
    int32_t spent_ = 0;
    int64_t lastLowFundsNotice_ = 0;
};

} // namespace Veltor::Common
