#pragma once

// Refills one ammunition pool of its entity at its own pace. The count
// runs only while the pool is not full, so a shot from a full pool resumes
// it where it stood; rounds come on the step from 1 to 0, which starts the
// count over. A count at 0 or below (set so from outside) keeps falling and
// adds nothing until it is started over. The first count is set at the end
// of the frame the entity is made in, once its modifiers are all there.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Combat/Weapons/TimedAmmoReloadConfig.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class AmmoPool;
class ReloadModifierSource;

class TimedAmmoReload : public ConditionalComponentOf<TimedAmmoReloadConfig, TwoConditionComponent>,
                        public TickingComponent,
                        public AttackNotice {
public:
    explicit TimedAmmoReload(const TimedAmmoReloadConfig& config)
        : ConditionalComponentOf<TimedAmmoReloadConfig, TwoConditionComponent>(&config) {}

    AmmoPool* Pool() const noexcept { return pool_; }
    int32_t Countdown() const noexcept { return countdown_; }
    void SetCountdown(int32_t ticks) noexcept { countdown_ = ticks; }
    // The interval scaled by the modifiers' current percentages.
    int32_t ScaledInterval(int32_t interval) const;

    void Tick(SimEntity& entity) override;
    virtual void Step(SimEntity& entity, int32_t interval, int32_t rounds, std::string_view sound);

    // With RestartOnNotice the count starts over; heard when the entity is
    // about to fire.
    void OnNotice();
    void PreparingAttack(SimEntity&, const CommandTarget&, WeaponMount&, const BarrelPose&) override { OnNotice(); }
    void Attacking(SimEntity&, const CommandTarget&, WeaponMount&, const BarrelPose&) override {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    AmmoPool* pool_ = nullptr;
    std::vector<const ReloadModifierSource*> modifiers_;
    int32_t countdown_ = 0;
};

} // namespace Veltor::Common
