#pragma once

// No two configurations of a uniquely named kind (UniquelyNamedConfig) on
// one descriptor may share a name: each shared name is reported once per
// descriptor. Names are compared exactly.

#include "Veltor.Mods.Common/Tooling/Lint/ErrorOnlyRulesCheck.h"

#include <string_view>

namespace Veltor::Common {

class DuplicateConfigNameCheck final : public ErrorOnlyRulesCheck<DuplicateConfigNameCheck> {
public:
    static void Check(const Report& onError, const RuleSet& rules);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
