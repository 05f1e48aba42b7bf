#pragma once

// See SelfRepairConfig. The repair is damage of a negative amount the
// entity deals itself, so it passes through Health and its listeners; the
// first repair comes on the first tick below the threshold.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Combat/Damage/SelfRepairConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

#include <cstdint>

namespace Veltor::Common {

class Health;

class SelfRepair final : public ConditionalComponentOf<SelfRepairConfig>,
                         public TickingComponent,
                         public DamageListener {
public:
    explicit SelfRepair(const SelfRepairConfig* config) : ConditionalComponentOf(config) {}

    int32_t Countdown() const noexcept { return countdown_; }
    int32_t DamageDelayLeft() const noexcept { return damageDelayLeft_; }

    // NullReferenceError on an entity without Health.
    void Tick(SimEntity& entity) override;
    // Damage of 1 or more restarts the delay.
    void OnDamaged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    Health* health_ = nullptr;
    int32_t countdown_ = 0;
    int32_t damageDelayLeft_ = 0;
};

} // namespace Veltor::Common
