#pragma once

// Every descriptor's components can be put in their creation order, and
// there is at least one: an empty list is a warning, an order that cannot be
// built an error with its message. Only over the package's rules: the order
// is kept in the descriptor once built, and the map checks run beside the
// game, whose descriptors the maps share.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Lint/RulesLintCheck.h"

#include <string_view>

namespace Veltor::Common {

class ComponentListCheck final : public Object, public RulesLintCheck {
public:
    using Report = RulesLintCheck::Report;

    void Run(const Report& onError, const Report& onWarning, const ContentContext& content,
             const RuleSet& rules) override;

    static void Check(const Report& onError, const Report& onWarning, const RuleSet& rules);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
