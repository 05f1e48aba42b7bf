#pragma once

// A descriptor offered for production (it has a ProducibleConfig) needs a
// companion configuration that qualifies (CompanionConfig::Qualifies): a
// price that is not negative. An error while checking one descriptor is
// reported with the descriptor's name, and the next one is checked.

#include "Veltor.Mods.Common/Tooling/Lint/ErrorOnlyRulesCheck.h"

#include <string_view>

namespace Veltor::Common {

class ProductionChoiceCompanionCheck final : public ErrorOnlyRulesCheck<ProductionChoiceCompanionCheck> {
public:
    static void Check(const Report& onError, const RuleSet& rules);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
