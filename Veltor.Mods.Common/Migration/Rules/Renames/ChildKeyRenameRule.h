#pragma once

// Crate spawners became crate drops: each one of an entity rule is renamed
// in turn, keeping its suffix and removal mark.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include <string_view>

namespace Veltor::Common {

class ChildKeyRenameRule final : public MigrationRule {
public:
    static constexpr std::string_view OldKey = "CrateSpawner";
    static constexpr std::string_view NewKey = "CrateDrop";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
