#pragma once

// Each mode-0 CompanionNeedingConfig of a descriptor needs the descriptor's
// CompanionKindConfig, and that must be able to supply it; one report per
// needing configuration. An error while one descriptor is checked is
// reported with its name, and the next descriptor is checked. Only errors.

#include "Veltor.Mods.Common/Tooling/Lint/ErrorOnlyRulesCheck.h"

namespace Veltor::Common {

class CompanionSupplyCheck final : public ErrorOnlyRulesCheck<CompanionSupplyCheck> {
public:
    static void Check(const Report& onError, const RuleSet& rules);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
