#pragma once

// Gatherers now need their resource store spelled out: an entity rule with a
// live (unmarked) gatherer entry gets an empty store entry, unless it has one
// already, marked or not.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string_view>

namespace Veltor::Common {

class AddCompanionEntryRule final : public MigrationRule {
public:
    static constexpr std::string_view TriggerKey = "Gatherer";
    static constexpr std::string_view CompanionKey = "ResourceStore";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
