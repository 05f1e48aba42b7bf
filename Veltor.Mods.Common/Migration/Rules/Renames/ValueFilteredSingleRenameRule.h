#pragma once

// Armaments call their local offset a muzzle offset; the smudge and crater
// warheads of a weapon call their size a radius (other warheads keep it).

#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include <string_view>

namespace Veltor::Common {

class ValueFilteredSingleRenameRule final : public MigrationRule {
public:
    static constexpr std::string_view ArmamentKey = "Armament";
    static constexpr std::string_view OffsetKey = "LocalOffset";
    static constexpr std::string_view OffsetNewKey = "MuzzleOffset";
    static constexpr std::string_view WarheadKey = "Warhead";
    static constexpr std::string_view FirstKind = "Smudge";
    static constexpr std::string_view SecondKind = "Crater";
    static constexpr std::string_view SizeKey = "Size";
    static constexpr std::string_view SizeNewKey = "Radius";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;
    Generator<std::string> MigrateWeaponNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
