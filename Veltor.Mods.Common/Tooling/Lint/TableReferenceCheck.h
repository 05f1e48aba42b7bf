#pragma once

// Every name a TableReferenceMarker field of a descriptor's configuration
// holds must be an entry of the rule table the marker names (NamedRuleTable):
// a fixed table, or the one the sibling text field names. A table name is
// looked up in lower case; an empty or unknown one finds nothing. Only
// errors.

#include "Veltor.Game/Map/MapLintRule.h"
#include "Veltor.Game/Support/Object.h"
#include "Veltor.Mods.Common/Tooling/Lint/RulesLintCheck.h"

namespace Veltor::Common {

class TableReferenceCheck final : public Object, public RulesLintCheck, public MapLintRule {
public:
    using Report = RulesLintCheck::Report;

    void Run(const Report& onError, const Report& onWarning, const ContentContext& content,
             const RuleSet& rules) override;
    void Run(const Report& onError, const Report& onWarning, std::string_view mapId, const MapMetadata& map,
             const MapRules& rules) override;

    static void Check(const Report& onError, const RuleSet& rules);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
