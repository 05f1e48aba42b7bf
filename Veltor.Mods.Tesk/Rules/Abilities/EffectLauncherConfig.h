#pragma once

// A charged ability that plays an effect on its own entity when it is
// carried out: EffectSequence of EffectImage in EffectPalette at the
// entity, with EffectWeapon's report and, when the sequence ends, its impact
// there (see LauncherEffect). No weapon name: the effect only shows.

#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"

#include <string>

namespace Veltor {
class WeaponDefinition;
}

namespace Veltor::Tesk {

class EffectLauncherConfig final : public Common::ChargedAbilityConfig {
public:
    EffectLauncherConfig() : ChargedAbilityConfig("EffectLauncherConfig") {}

    std::string EffectImage;
    std::string EffectSequence;
    std::string EffectPalette = "effect";
    // The weapon's name, as the rules give it.
    std::string EffectWeaponName;
    // Resolved from EffectWeaponName when the rules load; null without one.
    const WeaponDefinition* EffectWeapon = nullptr;

    // ContentError for a weapon name the rules' weapons lack.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
