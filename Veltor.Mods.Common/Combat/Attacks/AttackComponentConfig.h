#pragma once

// The settings shared by every attack component: the weapon groups whose
// mounts it fires, the cursors and the notification of its commands, the
// colour of the lines its commanded attacks draw, how it offers targets to
// the pointer input and how close to the target's direction it must face.
// Each kind of attack component has a configuration of its own that
// derives from this one and makes it.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class AttackComponentConfig : public TwoConditionComponentConfig {
public:
    // Half a turn: any wider and the component would count as facing
    // everything.
    static constexpr int32_t AimToleranceLimit = 512;

    std::vector<std::string> WeaponGroups{std::string(WeaponMountConfig::PrimaryGroup),
                                          std::string(WeaponMountConfig::SecondaryGroup)};
    // Empty: the chosen weapon mount's own cursor.
    std::string InRangeCursor;
    std::string OutOfRangeCursor;
    std::string CommandNotification{"Attack"};
    ArgbColor OrderLineColour{0xFFDC143C};
    bool NeedsCellEntry = false;
    bool FrozenTargetsInRange = false;
    bool RefuseForcedTargeting = false;
    bool FarTargetsNeedForce = false;
    TurnAngle AimTolerance{AimToleranceLimit};
    bool FreeGroundTargeting = false;

    // ContentError naming the limit for an AimTolerance above it.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    void CheckAimTolerance() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    AttackComponentConfig() = default;
};

} // namespace Veltor::Common
