#pragma once

// Attack-move entries lost their forced-fire and assault cursors, which the
// attack entries set now; the rule removes both, marked or not.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"

namespace Veltor::Common {

class PropertyPairRemovalRule final : public MigrationRule {
public:
    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
