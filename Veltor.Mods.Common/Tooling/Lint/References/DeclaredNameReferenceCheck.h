#pragma once

// Every name a DeclaredNameReferenceMarker field holds, on a descriptor's
// configuration or a weapon's projectile, must be declared by a
// DeclaredNameMarker field of the world descriptor's configurations, in the
// list (first or second kind) the marker chooses. A name declared twice in
// one list is reported once per repetition; first-kind names of a
// ScopedDeclarationConfig repeat only within one scope key. Names compare
// exactly. Only errors.

#include "Veltor.Mods.Common/Tooling/Lint/ErrorOnlyRulesCheck.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class DeclaredNameReferenceCheck final : public ErrorOnlyRulesCheck<DeclaredNameReferenceCheck> {
public:
    static void Check(const Report& onError, const RuleSet& rules);
    // The names the world descriptor declares, in declaration order (with
    // repetitions); reports the repeated ones.
    static void CollectDeclaredNames(const RuleSet& rules, std::vector<std::string>& firstKind,
                                     std::vector<std::string>& secondKind, const Report& onError);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
