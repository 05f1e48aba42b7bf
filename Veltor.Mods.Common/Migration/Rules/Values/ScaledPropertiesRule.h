#pragma once

// Hit points, damage and shield strengths are kept in thousandths now, and
// regeneration and repair steps per second rather than per tick: six passes
// multiply the last such property of each entry of their kind by 1000 or 40,
// and the repair step is renamed to say it is per second. Earlier duplicates
// keep their values; products wrap in 32 bits. Every value of an entity rule
// is read before the first is written, so a value that is no integer raises
// with the entity rule as it was.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <cstdint>
#include <string_view>

namespace Veltor::Common {

class ScaledPropertiesRule final : public MigrationRule {
public:
    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
