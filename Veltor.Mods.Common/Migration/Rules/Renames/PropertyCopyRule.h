#pragma once

// Damaged building bases have a sequence of their own now, which starts as a
// copy of the base's sequence: every base entry gets a damaged sequence
// holding the value of its first sequence (marked or not). The rule does not
// ask whether one is there already, so a second run adds another.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string_view>

namespace Veltor::Common {

class PropertyCopyRule final : public MigrationRule {
public:
    static constexpr std::string_view EntryKey = "Bib";
    static constexpr std::string_view SourceKey = "Sequence";
    static constexpr std::string_view CopyKey = "DamagedSequence";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
