#pragma once

// Shields moved from health to armour: the shield of the last health entry
// is removed (every one of them), and the last of them goes to the last
// armour entry as its shield amount, with its suffix; without an unmarked
// armour entry it is dropped.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include <string_view>

namespace Veltor::Common {

class PropertyMoveRule final : public MigrationRule {
public:
    static constexpr std::string_view SourceKey = "Health";
    static constexpr std::string_view MovedKey = "Shield";
    static constexpr std::string_view TargetKey = "Armor";
    static constexpr std::string_view NewKey = "ShieldAmount";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
