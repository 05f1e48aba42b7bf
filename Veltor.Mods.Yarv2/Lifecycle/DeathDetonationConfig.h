#pragma once

// The death blast of the second game: the weapon goes off in the name of
// the entity, of a live entity it is linked to (CreditLinkedSource) or of
// its live creator (CreditCreator, see CreatorLink), and may carry that
// firer's damage modifiers (UseFirepowerModifiers). BlastPercent is the
// chance in percent that the entity detonates at all, FullLoadPercent the
// chance that a loaded entity picks the main weapon: 0 never, 100 always.
//
//     DeathDetonation:
//         BlastWeapon: BigBoom
//         EmptyBlastWeapon: SmallBoom
//         BlastAtCentre: false
//         CreditCreator: true

#include "Veltor.Mods.Common/Combat/Reactions/DeathBlastConfig.h"

#include <memory>
#include <string_view>

namespace Veltor::Yarv2 {

class DeathDetonationConfig final : public Common::DeathBlastConfig {
public:
    static constexpr std::string_view DetonationScopeName = "DeathDetonation.OnKilled";
    static constexpr std::string_view WeaponScopePrefix = "DeathDetonation.Weapon: ";

    bool UseFirepowerModifiers = false;
    bool CreditLinkedSource = false;
    bool CreditCreator = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
