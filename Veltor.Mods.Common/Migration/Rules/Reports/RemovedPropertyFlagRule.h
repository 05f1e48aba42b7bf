#pragma once

// The shroud switch of entries became a revealed flag: every entry of an
// entity rule loses its shroud switches (marked or not), and one that had
// any says it is revealed.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string_view>

namespace Veltor::Common {

class RemovedPropertyFlagRule final : public MigrationRule {
public:
    static constexpr std::string_view RemovedKey = "IgnoresShroud";
    static constexpr std::string_view FlagKey = "Revealed";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
