#pragma once

// Production exits are plain exits now: every production exit of an entity
// rule is renamed, keeping its suffix and removal mark.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include <string_view>

namespace Veltor::Common {

class SingleChildRenameRule final : public MigrationRule {
public:
    static constexpr std::string_view OldKey = "ProductionExit";
    static constexpr std::string_view NewKey = "Exit";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
