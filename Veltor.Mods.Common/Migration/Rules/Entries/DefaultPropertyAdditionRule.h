#pragma once

// Cargo holds and then carryalls name the kinds they take, by default
// infantry. Entries are given the default in order until one is met that
// already names its kinds (unmarked): the content is taken to be upgraded by
// hand from there on.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include <string_view>

namespace Veltor::Common {

class DefaultPropertyAdditionRule final : public MigrationRule {
public:
    static constexpr std::string_view FirstKey = "Cargo";
    static constexpr std::string_view SecondKey = "Carryall";
    static constexpr std::string_view AddedKey = "Types";
    static constexpr std::string_view AddedValue = "Infantry";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
