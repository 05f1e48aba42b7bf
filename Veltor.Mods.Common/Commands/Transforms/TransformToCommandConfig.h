#pragma once

// The settings of an entity whose further orders wait behind its change of
// form; the orders themselves belong to the components that give them.

#include "Veltor.Mods.Common/Commands/Transforms/TransformOrderConfig.h"

namespace Veltor::Common {

class TransformToCommandConfig : public TransformOrderConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
