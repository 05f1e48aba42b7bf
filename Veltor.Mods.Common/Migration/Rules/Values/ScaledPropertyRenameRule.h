#pragma once

// Cloaking delays were counted in ticks of 40 ms and are milliseconds now
// (ticks times 25 in the older fast speed): every initial delay of a cloak
// entry is multiplied by 25 and renamed to the reveal delay; parachutes call
// their fall rate a fall speed. Products wrap in 32 bits. Every delay of an
// entity rule is read before the first is written, so a value that is no
// integer raises with the entity rule as it was.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <cstdint>
#include <string_view>

namespace Veltor::Common {

class ScaledPropertyRenameRule final : public MigrationRule {
public:
    static constexpr std::string_view ScaledEntryKey = "Cloak";
    static constexpr std::string_view ScaledKey = "InitialDelay";
    static constexpr std::string_view ScaledNewKey = "RevealDelay";
    static constexpr int32_t Factor = 25;
    static constexpr std::string_view RenamedEntryKey = "Parachutable";
    static constexpr std::string_view RenamedKey = "FallRate";
    static constexpr std::string_view RenamedNewKey = "FallSpeed";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
