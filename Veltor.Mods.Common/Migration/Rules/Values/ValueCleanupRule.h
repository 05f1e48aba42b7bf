#pragma once

// The placeholder and unset images are gone: an image, icon, palette or
// cursor whose value is one of them is removed, and one whose value names one
// inside a longer text names the default one instead (only the placeholder
// when it names both).

#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include <string_view>

namespace Veltor::Common {

class ValueCleanupRule final : public MigrationRule {
public:
    static constexpr std::string_view FirstObsolete = "placeholder";
    static constexpr std::string_view SecondObsolete = "unset";
    static constexpr std::string_view Replacement = "default";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
