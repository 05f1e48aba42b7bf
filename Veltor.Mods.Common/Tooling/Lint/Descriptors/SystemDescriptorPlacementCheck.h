#pragma once

// A configuration whose class carries a SystemDescriptorMarker (its own or
// a base's; the first counts) may only sit on a system descriptor of an
// allowed kind: the descriptor's name, letter case aside, must name one.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Lint/RulesLintCheck.h"

#include <string_view>

namespace Veltor::Common {

class SystemDescriptorPlacementCheck final : public Object, public RulesLintCheck {
public:
    using Report = RulesLintCheck::Report;

    void Run(const Report& onError, const Report& onWarning, const ContentContext& content,
             const RuleSet& rules) override;

    static void Check(const Report& onError, const Report& onWarning, const RuleSet& rules);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
