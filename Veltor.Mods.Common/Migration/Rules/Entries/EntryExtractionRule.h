#pragma once

// Power is an entry of its own: the old power entry and build sounds are
// renamed, and a new power entry takes the building's power amount out of it
// and a copy of its power flag (the building keeps the flag). Copies, so no
// entry ever belongs to two parents.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include <string_view>

namespace Veltor::Common {

class EntryExtractionRule final : public MigrationRule {
public:
    static constexpr std::string_view OldKey = "Power";
    static constexpr std::string_view OldNewKey = "LegacyPower";
    static constexpr std::string_view SecondOldKey = "BuildSounds";
    static constexpr std::string_view SecondNewKey = "Sounds";
    static constexpr std::string_view SourceKey = "Building";
    static constexpr std::string_view MovedKey = "PowerAmount";
    static constexpr std::string_view SharedKey = "PowerFlag";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
