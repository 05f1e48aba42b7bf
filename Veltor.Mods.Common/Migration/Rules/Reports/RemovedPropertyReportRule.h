#pragma once

// Yaw limits of armaments, the trail of projectiles and the smudge of
// warheads are gone: the rule removes them (marked or not) and lists, after
// the run, each entry that lost one, since its look may need a hand.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string>
#include <vector>

namespace Veltor::Common {

class RemovedPropertyReportRule final : public MigrationRule {
public:
    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;
    Generator<std::string> MigrateWeaponNode(ContentContext& content, MutableTextEntry& node) override;
    Generator<std::string> AfterMigration(ContentContext& content) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string> locationLines_;
};

} // namespace Veltor::Common
