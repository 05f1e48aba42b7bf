#pragma once

// The turn rate of mobile and aircraft entries is called turn speed now: it
// is renamed in every mobile entry, then in every aircraft entry, keeping
// suffixes and removal marks.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string_view>

namespace Veltor::Common {

class TwoKindPropertyRenameRule final : public MigrationRule {
public:
    static constexpr std::string_view FirstKey = "Mobile";
    static constexpr std::string_view SecondKey = "Aircraft";
    static constexpr std::string_view OldKey = "ROT";
    static constexpr std::string_view NewKey = "TurnSpeed";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
