#pragma once

// The palette files the rules name (each file palette of every descriptor)
// must be in the content: the game refuses to start a world without one.
// Each missing file is an error at the place of the palette's entry. Only
// errors.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Lint/RulesLintCheck.h"

namespace Veltor::Common {

class PaletteFileCheck final : public Object, public RulesLintCheck {
public:
    void Run(const Report& onError, const Report& onWarning, const ContentContext& content,
             const RuleSet& rules) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
