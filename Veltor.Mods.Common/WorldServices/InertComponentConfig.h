#pragma once

// A component that does nothing: rules give it to an entity where a
// definition needs a component of its own but no behaviour.

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class InertComponentConfig : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
