#pragma once

// Runs a TransformToCommandConfig: the tests the components giving the
// orders ask before they queue them behind the footprint action.

#include "Veltor.Mods.Common/Commands/Transforms/TransformComponentOf.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformToCommandConfig.h"

#include <vector>

namespace Veltor::Common {

class TransformToCommand final : public TransformComponentOf<TransformToCommandConfig> {
public:
    TransformToCommand(const TransformToCommandConfig* config, SimEntity& entity);

    bool CanTargetWith(int32_t modifiers) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
