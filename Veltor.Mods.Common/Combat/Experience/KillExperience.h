#pragma once

// See KillExperienceConfig. A death listener of its entity: nothing for a
// victim worth 0, a kill without an attacker or by an attacker destroyed
// already. A gain that the percentages make negative gains nothing, and
// products beyond the int32 range are held at its limits, so that one kill
// can neither take experience away nor stop the death's other listeners
// with an error.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Combat/Experience/KillExperienceConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class KillExperience final : public Object, public CreatedListener, public DeathListener {
public:
    explicit KillExperience(const KillExperienceConfig* config) noexcept : config_(config) {}

    const KillExperienceConfig& Config() const noexcept { return *config_; }
    // What the entity is worth; a credited kill stores it scaled by the
    // value modifiers.
    int32_t Value() const noexcept { return value_; }

    void Created(SimEntity& entity) override;
    void OnKilled(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const KillExperienceConfig* config_;
    int32_t value_ = 0;
};

} // namespace Veltor::Common
