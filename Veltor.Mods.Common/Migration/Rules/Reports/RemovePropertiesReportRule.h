#pragma once

// The attack entries lost their facing tolerance, their forced-fire switch,
// their cursor and their charge settings: the rule removes them (marked or
// not) and lists, after the run, every entity rule it removed something
// from, once each, since the user may have to replace those settings.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string>
#include <vector>

namespace Veltor::Common {

class RemovePropertiesReportRule final : public MigrationRule {
public:
    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;
    Generator<std::string> AfterMigration(ContentContext& content) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string> places_;
};

} // namespace Veltor::Common
