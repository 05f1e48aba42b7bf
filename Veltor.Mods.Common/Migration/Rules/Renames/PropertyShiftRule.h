#pragma once

// Attack entries changed the meaning of their range: what was the range is
// the maximum range now, and what was the reach takes over the key of the
// range. In every entry whose key (before its suffix) holds the word of
// attacks, the range becomes the maximum range first, then the reach becomes
// the range, each in its place, with suffixes and removal marks kept.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string_view>

namespace Veltor::Common {

class PropertyShiftRule final : public MigrationRule {
public:
    static constexpr std::string_view KeyText = "Attack";
    static constexpr std::string_view ShiftedKey = "Range";
    static constexpr std::string_view TargetKey = "MaximumRange";
    static constexpr std::string_view TakingKey = "Reach";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
