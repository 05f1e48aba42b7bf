#pragma once

// Every name a TableReferenceMarker field of a descriptor's configuration
// holds must be an entry of the rule table the marker names (NamedRuleTable):
// a fixed table, or the one the sibling text field names. A table name is
// looked up in lower case; an empty or unknown one finds nothing. Only
// errors.

#include "Veltor.Mods.Common/Tooling/Lint/ErrorOnlyRulesCheck.h"

namespace Veltor::Common {

class TableReferenceCheck final : public ErrorOnlyRulesCheck<TableReferenceCheck> {
public:
    static void Check(const Report& onError, const RuleSet& rules);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
