#pragma once

// A descriptor with a PartnerLeadConfig must carry at least one
// PartnerConfig. An error while one descriptor is checked is reported with
// its name, and the next descriptor is checked. Only errors.

#include "Veltor.Mods.Common/Tooling/Lint/ErrorOnlyRulesCheck.h"

namespace Veltor::Common {

class RequiredPartnerCheck final : public ErrorOnlyRulesCheck<RequiredPartnerCheck> {
public:
    static void Check(const Report& onError, const RuleSet& rules);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
