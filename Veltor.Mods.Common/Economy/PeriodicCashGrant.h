#pragma once

// See PeriodicCashGrantConfig. The account is the owner's ResourceAccount
// (on the owner's participant entity), followed through owner changes.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Economy/PeriodicCashGrantConfig.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include <cstdint>

namespace Veltor::Common {

class ResourceAccount;

class PeriodicCashGrant final : public ConditionalComponentOf<PeriodicCashGrantConfig, TwoConditionComponent>,
                                public TickingComponent,
                                public OwnerChangedListener {
public:
    explicit PeriodicCashGrant(const PeriodicCashGrantConfig* config)
        : ConditionalComponentOf(config), countdown_(config->InitialDelay) {}

    ResourceAccount* Account() const noexcept { return account_; }
    int32_t Countdown() const noexcept { return countdown_; }
    void SetCountdown(int32_t value) noexcept { countdown_ = value; }

    void Tick(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    // Pays the amount as the configuration says and returns what was
    // applied: into the store at most up to its capacity; out of cash at
    // most what cash and resources hold. NullReferenceError without an
    // account.
    int32_t Apply(SimEntity& entity, int32_t amount);
    // The amount as floating text above the entity at the end of the frame.
    void ShowAmount(SimEntity& entity, int32_t amount) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    ResourceAccount* account_ = nullptr;
    int32_t countdown_;
};

} // namespace Veltor::Common
