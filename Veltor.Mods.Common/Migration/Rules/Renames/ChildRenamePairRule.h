#pragma once

// Two entity-rule entries renamed, the first pair before the second, so a
// first rename's result that is the second's old name is renamed again.
// Suffixes and removal marks survive.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include <string_view>

namespace Veltor::Common {

class ChildRenamePairRule final : public MigrationRule {
public:
    static constexpr std::string_view FirstOldKey = "Guard";
    static constexpr std::string_view FirstNewKey = "Escort";
    static constexpr std::string_view SecondOldKey = "Harvester";
    static constexpr std::string_view SecondNewKey = "Gatherer";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    // The two renames in order, with any four keys.
    static void RenamePair(MutableTextEntry& node, std::string_view firstOld, std::string_view firstNew,
                           std::string_view secondOld, std::string_view secondNew);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
