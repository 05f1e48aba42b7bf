#pragma once

// Four entity-rule entries renamed in order, the debug and unused entries
// dropped; the missile projectile is a rocket now, in entity rules (its
// entry) as in weapons (the projectile's value, when it is exactly that).

#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include <string_view>

namespace Veltor::Common {

class RenameRemoveAndValueRule final : public MigrationRule {
public:
    static constexpr std::string_view FirstOldKey = "WithSmoke";
    static constexpr std::string_view FirstNewKey = "WithDamageSmoke";
    static constexpr std::string_view SecondOldKey = "WithFire";
    static constexpr std::string_view SecondNewKey = "WithDamageFire";
    static constexpr std::string_view ThirdOldKey = "Missile";
    static constexpr std::string_view ThirdNewKey = "Rocket";
    static constexpr std::string_view FourthOldKey = "Burns";
    static constexpr std::string_view FourthNewKey = "Burning";
    static constexpr std::string_view FirstRemovedKey = "DebugInfo";
    static constexpr std::string_view SecondRemovedKey = "Unused";
    static constexpr std::string_view ProjectileKey = "Projectile";
    static constexpr std::string_view OldProjectile = "Missile";
    static constexpr std::string_view NewProjectile = "Rocket";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;
    Generator<std::string> MigrateWeaponNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
