#pragma once

// Drops the old tooltip entries (marked or not): the tooltip is read from
// the entity's description now.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string_view>

namespace Veltor::Common {

class RemoveEntriesRule final : public MigrationRule {
public:
    static constexpr std::string_view RemovedKey = "LegacyTooltip";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
