#pragma once

// Every prerequisite a ProducibleConfig names must be provided by some
// NameProviderConfig of the rule set (exact names). The "!" and "~" marks are
// removed before the look-up; a name that starts with ExemptionPrefix is
// never checked. The providers are asked again for each look-up, so that a
// provider's error is reported with the descriptor being checked.

#include "Veltor.Mods.Common/Tooling/Lint/ErrorOnlyRulesCheck.h"

#include <string_view>

namespace Veltor::Common {

class RequiredNamesCheck final : public ErrorOnlyRulesCheck<RequiredNamesCheck> {
public:
    // Names starting with this are never checked; the marks are removed.
    static constexpr std::string_view ExemptionPrefix = "~disabled";
    static constexpr std::string_view FirstMark = "!";
    static constexpr std::string_view SecondMark = "~";

    static void Check(const Report& onError, const RuleSet& rules);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
