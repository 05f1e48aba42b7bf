#pragma once

// A descriptor offered for production (it has a ProducibleConfig) needs a
// companion configuration that qualifies (CompanionConfig::Qualifies): a
// price that is not negative. An error while checking one descriptor is
// reported with the descriptor's name, and the next one is checked.

#include "Veltor.Game/Map/MapLintRule.h"
#include "Veltor.Game/Support/Object.h"
#include "Veltor.Mods.Common/Tooling/Lint/RulesLintCheck.h"

#include <string_view>

namespace Veltor::Common {

class ProductionChoiceCompanionCheck final : public Object, public RulesLintCheck, public MapLintRule {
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
