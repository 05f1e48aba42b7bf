#pragma once

// The open and close sequences of a sequence definition are now the opening
// and closing ones, renamed in that order with suffixes and removal marks.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"

#include <string_view>

namespace Veltor::Common {

class SecondChildRenamePairRule final : public MigrationRule {
public:
    static constexpr std::string_view FirstOldKey = "open";
    static constexpr std::string_view FirstNewKey = "opening";
    static constexpr std::string_view SecondOldKey = "close";
    static constexpr std::string_view SecondNewKey = "closing";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateSequenceNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
