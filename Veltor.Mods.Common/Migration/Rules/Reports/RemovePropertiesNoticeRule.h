#pragma once

// Repairable entries no longer say whether buildings repair them: the rule
// removes that switch (marked or not) and says at once, for every repairable
// entry it removed it from, which entity rule to look at.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string_view>

namespace Veltor::Common {

class RemovePropertiesNoticeRule final : public MigrationRule {
public:
    static constexpr std::string_view TriggerKey = "Repairable";
    static constexpr std::string_view PropertyKey = "RepairBuildings";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
