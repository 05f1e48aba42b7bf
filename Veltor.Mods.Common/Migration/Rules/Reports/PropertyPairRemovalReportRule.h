#pragma once

// Armaments no longer choose their own cursors: the rule removes the
// out-of-ammunition and forced-fire cursors of armament entries and lists,
// after the run, every entity rule with an armament, once each in the order
// first met, since its cursors are now the attack's. It also drops the old
// report sounds from every entry of the weapons.

#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string>

namespace Veltor::Common {

class PropertyPairRemovalReportRule final : public MigrationRule {
public:
    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;
    Generator<std::string> MigrateWeaponNode(ContentContext& content, MutableTextEntry& node) override;
    Generator<std::string> AfterMigration(ContentContext& content) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    OrderedMap<std::string, bool> locationLineSet_;
};

} // namespace Veltor::Common
