#pragma once

// Voiced entries lost their own volume: the rule removes it (marked or not)
// and lists, after the run, each voiced entry that had one.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string>
#include <vector>

namespace Veltor::Common {

class SingleRemovedPropertyReportRule final : public MigrationRule {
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
