#pragma once

// The rules of a component that lets the owner of what its entity fires at
// (and the participants whose stance, seen from that owner, lies within
// ValidRelations) see the area around the entity for Duration ticks, when
// it fires one of the named weapons.
//
//     FiringSightPulseComponent:
//         Weapons: sniper
//         Radius: 1c0

#include "Veltor.Mods.Common/Visibility/SightPulseConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class FiringSightPulseComponentConfig final : public SightPulseConfig {
public:
    static constexpr const char* DefaultWeaponA = "sniper";
    static constexpr const char* DefaultWeaponB = "marksman";

    // Weapon names (a weapon mount's WeaponName) whose shots reveal.
    std::vector<std::string> Weapons{DefaultWeaponA, DefaultWeaponB};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
