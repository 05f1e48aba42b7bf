#pragma once

// The world's weather interval is in milliseconds, no longer in ticks of
// 40 ms: every weather tick count of the world entity rule is renamed and
// multiplied by 40, wrapping in 32 bits. Every value is read before the first
// edit, so a value that is no integer raises with the entity rule as it was.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include <cstdint>
#include <string_view>

namespace Veltor::Common {

class ScopedScaledPropertyRenameRule final : public MigrationRule {
public:
    static constexpr std::string_view NodeKey = "World";
    static constexpr std::string_view OldKey = "WeatherTicks";
    static constexpr std::string_view NewKey = "WeatherInterval";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static constexpr int32_t Factor = 40;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
