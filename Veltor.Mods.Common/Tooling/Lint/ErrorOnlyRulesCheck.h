#pragma once

// The base of a rules check that reports only errors and checks a map's
// rules as it checks the content's: both kinds of run call the derived
// class's static Check (onError, rules), so the two give the same lines.

#include "Veltor.Game/Map/MapLintRule.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Lint/LintRulesOfMap.h"
#include "Veltor.Mods.Common/Tooling/Lint/RulesLintCheck.h"

#include <string_view>

namespace Veltor::Common {

template <class Derived>
class ErrorOnlyRulesCheck : public Object, public RulesLintCheck, public MapLintRule {
public:
    using Report = RulesLintCheck::Report;

    void Run(const Report& onError, const Report&, const ContentContext&, const RuleSet& rules) final {
        Derived::Check(onError, rules);
    }
    void Run(const Report& onError, const Report&, std::string_view, const MapMetadata&, const MapRules& rules) final {
        Derived::Check(onError, LintRulesOfMap(rules));
    }
};

} // namespace Veltor::Common
