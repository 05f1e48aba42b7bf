#pragma once

// Selection priorities are worked out by the game now: the rule removes the
// priority of selectable entries (marked or not, every copy) and lists,
// after the run, each entity rule that lost one, once.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string>
#include <vector>

namespace Veltor::Common {

class DefinitionPropertyRemovalReportRule final : public MigrationRule {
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
