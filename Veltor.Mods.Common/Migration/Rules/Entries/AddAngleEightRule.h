#pragma once

// Turrets used to turn at a fixed rate that is now a property: each unmarked
// turret entry without a turn rate (marked or not) gets a rate of 8.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string_view>

namespace Veltor::Common {

class AddAngleEightRule final : public MigrationRule {
public:
    static constexpr std::string_view TriggerKey = "Turret";
    static constexpr std::string_view PropertyKey = "TurnSpeed";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
