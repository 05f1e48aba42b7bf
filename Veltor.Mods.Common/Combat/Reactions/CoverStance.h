#pragma once

// See CoverStanceConfig. A paused stance (second condition met) keeps both
// its state and its remaining ticks and is not started by hits.

#include "Veltor.Mods.Common/Combat/Attacks/SequenceVariantSource.h"
#include "Veltor.Mods.Common/Combat/Reactions/CoverStanceConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountComponent.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Movement/SpeedModifierSource.h"

#include <cstdint>

namespace Veltor::Common {

class CoverStance final : public ConditionalComponentOf<CoverStanceConfig, RotatingMountComponent>,
                          public DamageListener,
                          public DamageModifier,
                          public SpeedModifierSource,
                          public SequenceVariantSource {
public:
    explicit CoverStance(const CoverStanceConfig* config) : ConditionalComponentOf(config) {}

    bool InStance() const noexcept { return inStance_; }
    int32_t Remaining() const noexcept { return remaining_; }
    // Moves the turning part to StanceOffset (on) or back to zero (off).
    void SetStance(bool on);

    void OnDamaged(SimEntity& entity, const DamageEvent& event) override;
    void Tick(SimEntity& entity) override;
    // In the stance, damage with kinds: 100 scaled by the percentages of
    // every listed kind it has; otherwise 100.
    int32_t DamagePercent(SimEntity* attacker, const DamageRecord& damage) override;
    int32_t SpeedPercentage() const override { return inStance_ ? Config().StanceSpeedPercent : 100; }
    bool IsVariantActive() const override { return inStance_; }
    const std::string& SequencePrefix() const override { return Config().StanceSequence; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    int32_t remaining_ = 0;
    bool inStance_ = false;
};

} // namespace Veltor::Common
