#pragma once

// Minelayers lost their five cursors, which the input modes set now; the
// rule removes them, marked or not, and leaves the rest of the entry alone.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"

namespace Veltor::Common {

class FivePropertyRemovalRule final : public MigrationRule {
public:
    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
