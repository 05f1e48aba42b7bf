#pragma once

// The rules of a charged power that, once aimed at a point, strikes a
// weapon there every StrikeInterval + 1 ticks and ScatterCount times more
// around it every ScatterInterval + 1 ticks, for Duration + 1 ticks, the
// weapon's report sounding all the while. At the start it can flash the
// screen: the world's PaletteFlash components of FlashName go off.
//
//     WeaponStormPower:
//         Weapon: StormBolt
//         FlashName: storm
//         ScatterX: -4096, 4096

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {
class WeaponDefinition;
}

namespace Veltor::Yarv2 {

class WeaponStormPowerConfig final : public Common::ChargedAbilityConfig {
public:
    WeaponStormPowerConfig() : ChargedAbilityConfig("WeaponStormPowerConfig") {}

    std::string Weapon;
    // Nothing flashes without a name.
    std::string FlashName;
    int32_t Duration = 180;
    int32_t StrikeInterval = 10;
    int32_t ScatterInterval = 5;
    int32_t ScatterCount = 1;
    // The offsets of a scattered strike: from X (inclusive) to Y
    // (exclusive).
    Int2Pair ScatterX{-5120, 5120};
    Int2Pair ScatterY{-5120, 5120};

    // The weapon Weapon names, once the rules are loaded.
    const WeaponDefinition& ResolvedWeapon() const;
    void SetResolvedWeapon(const WeaponDefinition* weapon) noexcept { weapon_ = weapon; }
    // ContentError naming the type for a weapon the rules do not define or
    // a scatter range whose end lies below its start.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    // The check of the scatter ranges alone.
    void CheckScatter() const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const WeaponDefinition* weapon_ = nullptr;
};

} // namespace Veltor::Yarv2
