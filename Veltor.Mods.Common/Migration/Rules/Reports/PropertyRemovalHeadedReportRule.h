#pragma once

// Sprite turrets recoil through their armament now: the rule removes their
// recoil switch (marked or not, every copy) and lists, after the run under
// its own name, each turret that lost one.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string>
#include <vector>

namespace Veltor::Common {

class PropertyRemovalHeadedReportRule final : public MigrationRule {
public:
    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;
    Generator<std::string> AfterMigration(ContentContext& content) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string> locationLines_;
};

} // namespace Veltor::Common
