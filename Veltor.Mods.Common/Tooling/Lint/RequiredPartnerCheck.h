#pragma once

// A descriptor with a PartnerLeadConfig must carry at least one
// PartnerConfig. An error while one descriptor is checked is reported with
// its name, and the next descriptor is checked. Only errors.

#include "Veltor.Game/Map/MapLintRule.h"
#include "Veltor.Game/Support/Object.h"
#include "Veltor.Mods.Common/Tooling/Lint/RulesLintCheck.h"

namespace Veltor::Common {

class RequiredPartnerCheck final : public Object, public RulesLintCheck, public MapLintRule {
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
