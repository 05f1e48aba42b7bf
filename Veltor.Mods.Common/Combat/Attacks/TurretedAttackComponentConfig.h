#pragma once

// The settings of a tracking attack component that aims with turrets: the
// names of the rotating mounts that turn toward its targets.

#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class TurretedAttackComponentConfig final : public TrackingAttackComponentConfig {
public:
    // The turret a weapon mount uses unless it names another.
    std::vector<std::string> TurretNames{std::string(WeaponMountConfig::PrimaryGroup)};

    // Whether it aims through the mount of that name.
    bool IsLinkedAttack(std::string_view mountName) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
