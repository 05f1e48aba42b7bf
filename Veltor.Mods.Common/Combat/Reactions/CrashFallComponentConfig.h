#pragma once

// The settings of a flyer's crash: the weapon set off where it hits the
// ground (empty for none), how fast it may spin (zero: no spin), whether it
// keeps moving forward and how fast it drops while it falls.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class WeaponDefinition;
}

namespace Veltor::Common {

class CrashFallComponentConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    static constexpr std::string_view DefaultCrashWeapon = "UnitExplodeAircraft";

    std::string CrashWeapon{DefaultCrashWeapon};
    std::optional<TurnAngle> MaximumSpin;
    bool MovesForward = false;
    int32_t FallSpeed = 43;

    const std::shared_ptr<const WeaponDefinition>& CrashWeaponDefinition() const noexcept { return crashWeapon_; }
    void SetCrashWeaponDefinition(std::shared_ptr<const WeaponDefinition> weapon) noexcept {
        crashWeapon_ = std::move(weapon);
    }

    // Looks the weapon up in lower case; ContentError naming it when the
    // rules do not define it. An empty name leaves the weapon unset.
    void ResolveCrashWeapon(const RuleSet& rules);
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<const WeaponDefinition> crashWeapon_;
};

} // namespace Veltor::Common
