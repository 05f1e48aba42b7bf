#pragma once

// Observers see through an explicit shroud entry now: an observer entity
// rule without one (a marked one counts as one) gets an empty shroud.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include <string_view>

namespace Veltor::Common {

class MissingChildAdditionRule final : public MigrationRule {
public:
    static constexpr std::string_view NodeKey = "Observer";
    static constexpr std::string_view AddedKey = "Shroud";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
