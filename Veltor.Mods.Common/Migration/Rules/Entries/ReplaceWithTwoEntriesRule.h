#pragma once

// The cloaking entry became two: every cloaking entry (marked or not) is
// removed, and an entity rule that had any gets one concealment entry and
// one concealment toggle at the end of its entries.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string_view>

namespace Veltor::Common {

class ReplaceWithTwoEntriesRule final : public MigrationRule {
public:
    static constexpr std::string_view RemovedKey = "Cloakable";
    static constexpr std::string_view FirstKey = "Concealment";
    static constexpr std::string_view SecondKey = "ConcealmentToggle";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
