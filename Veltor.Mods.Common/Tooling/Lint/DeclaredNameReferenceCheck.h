#pragma once

// Every name a DeclaredNameReferenceMarker field holds, on a descriptor's
// configuration or a weapon's projectile, must be declared by a
// DeclaredNameMarker field of the world descriptor's configurations, in the
// list (first or second kind) the marker chooses. A name declared twice in
// one list is reported once per repetition; first-kind names of a
// ScopedDeclarationConfig repeat only within one scope key. Names compare
// exactly. Only errors.

#include "Veltor.Game/Map/MapLintRule.h"
#include "Veltor.Game/Support/Object.h"
#include "Veltor.Mods.Common/Tooling/Lint/RulesLintCheck.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class DeclaredNameReferenceCheck final : public Object, public RulesLintCheck, public MapLintRule {
public:
    using Report = RulesLintCheck::Report;

    void Run(const Report& onError, const Report& onWarning, const ContentContext& content,
             const RuleSet& rules) override;
    void Run(const Report& onError, const Report& onWarning, std::string_view mapId, const MapMetadata& map,
             const MapRules& rules) override;

    static void Check(const Report& onError, const RuleSet& rules);
    // The names the world descriptor declares, in declaration order (with
    // repetitions); reports the repeated ones.
    static void CollectDeclaredNames(const RuleSet& rules, std::vector<std::string>& firstKind,
                                     std::vector<std::string>& secondKind, const Report& onError);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
