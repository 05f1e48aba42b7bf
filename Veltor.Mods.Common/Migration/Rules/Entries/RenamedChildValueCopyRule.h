#pragma once

// Players name their side, not their faction, and keep a default side: in
// the player entity rule every faction is renamed to a side, and the value of
// the last one is copied into a new default side (none when it has no value).

#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include <string_view>

namespace Veltor::Common {

class RenamedChildValueCopyRule final : public MigrationRule {
public:
    static constexpr std::string_view NodeKey = "Player";
    static constexpr std::string_view OldKey = "Faction";
    static constexpr std::string_view NewKey = "Side";
    static constexpr std::string_view CopyKey = "DefaultSide";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
