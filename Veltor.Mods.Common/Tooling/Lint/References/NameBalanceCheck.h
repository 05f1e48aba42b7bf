#pragma once

// Within each descriptor, the names its configurations refer to
// (ReferredNameMarker members) and the names they provide
// (ProvidedNameMarker members) must balance: a referred name nothing
// provides is an error, a provided name nothing refers to a warning; one
// report of each per descriptor lists every such name. Names compare
// exactly. Nothing is caught.

#include "Veltor.Game/Map/MapLintRule.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Lint/RulesLintCheck.h"

namespace Veltor::Common {

class NameBalanceCheck final : public Object, public RulesLintCheck, public MapLintRule {
public:
    using Report = RulesLintCheck::Report;

    void Run(const Report& onError, const Report& onWarning, const ContentContext& content,
             const RuleSet& rules) override;
    void Run(const Report& onError, const Report& onWarning, std::string_view mapId, const MapMetadata& map,
             const MapRules& rules) override;

    static void CheckRules(const Report& onError, const Report& onWarning, const RuleSet& rules);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
