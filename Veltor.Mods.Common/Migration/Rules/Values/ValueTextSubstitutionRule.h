#pragma once

// Theatre names changed in image, icon, palette and cursor values: arid is
// desert, then desert is sand (so arid ends as sand), snow is winter and
// jungle is tropic, each replacement on the result of the one before.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include <string_view>
#include <vector>

namespace Veltor::Common {

class ValueTextSubstitutionRule final : public MigrationRule {
public:
    static constexpr std::string_view FirstKey = "Image";
    static constexpr std::string_view SecondKey = "Icon";
    static constexpr std::string_view ThirdKey = "Palette";
    static constexpr std::string_view FourthKey = "Cursor";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    // The children of the four keys, all of the first key, then the second...
    static std::vector<MutableTextEntry*> EntriesOfKeys(MutableTextEntry& node);
    // Every occurrence of from, left to right without overlaps, replaced.
    static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
