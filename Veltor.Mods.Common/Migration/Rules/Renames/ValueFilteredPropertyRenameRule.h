#pragma once

// Two sets of renames: in the entity rules, an armament's weapon and recoil
// settings; in the weapons, the damage and modifier settings of the warheads
// of the spread kind, then of those of the health kind (every spread warhead
// is done before the first health one). Suffixes and removal marks are
// kept; warheads of other kinds are left alone.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string_view>

namespace Veltor::Common {

class ValueFilteredPropertyRenameRule final : public MigrationRule {
public:
    static constexpr std::string_view ArmamentKey = "Armament";
    static constexpr std::string_view WarheadKey = "Warhead";
    static constexpr std::string_view FirstKind = "Spread";
    static constexpr std::string_view SecondKind = "Health";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;
    Generator<std::string> MigrateWeaponNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
