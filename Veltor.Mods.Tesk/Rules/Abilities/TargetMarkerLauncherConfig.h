#pragma once

// A charged ability aimed at a cell that launches at it from its entity:
// LaunchSound is heard at the target, a launch effect (LaunchSequence of
// LaunchImage in LaunchPalette at the entity, with LaunchWeapon's report
// there and its impact at the target when the sequence ends) is shown, and
// a MarkerEntity, when named, stands on the target's cell for
// MarkerDuration ticks. No weapon name: the launch only shows.

#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"

#include <cstdint>
#include <string>

namespace Veltor {
class WeaponDefinition;
}

namespace Veltor::Tesk {

class TargetMarkerLauncherConfig final : public Common::ChargedAbilityConfig {
public:
    TargetMarkerLauncherConfig() : ChargedAbilityConfig("TargetMarkerLauncherConfig") {}

    // An entity type; empty places no marker. Kept in lower case once the
    // rules are loaded.
    std::string MarkerEntity;
    int32_t MarkerDuration = 0;
    std::string LaunchSound;
    std::string LaunchImage;
    std::string LaunchSequence;
    std::string LaunchPalette = "effect";
    // The weapon's name, as the rules give it.
    std::string LaunchWeaponName;
    // Resolved from LaunchWeaponName when the rules load; null without one.
    const WeaponDefinition* LaunchWeapon = nullptr;
    int32_t LaunchEffectValue = 0;

    // ContentError naming the setting for a MarkerEntity that is no entity
    // type and for a weapon name the rules' weapons lack: the launch would
    // fail in the middle of a game.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
