#pragma once

// Every descriptor carries exactly one RequiredKindConfig; when the first
// one's count is 0, its first CompanionKindConfig must be able to supply it.
// An error while one descriptor is checked is reported with its name, and
// the next descriptor is checked. Only errors.
//
// Not yet creatable, so the lint run does not make it: no component of the
// rules library is a RequiredKindConfig yet, and every descriptor would be
// reported. Describe it Creatable and register it once one is.

#include "Veltor.Game/Map/MapLintRule.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Lint/RulesLintCheck.h"

namespace Veltor::Common {

class RequiredConfigCheck final : public Object, public RulesLintCheck, public MapLintRule {
public:
    using Report = RulesLintCheck::Report;

    void Run(const Report& onError, const Report& onWarning, const ContentContext& content,
             const RuleSet& rules) override;
    void Run(const Report& onError, const Report& onWarning, std::string_view mapId, const MapMetadata& map,
             const MapRules& rules) override;

    static void CheckRules(const Report& onError, const RuleSet& rules);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
