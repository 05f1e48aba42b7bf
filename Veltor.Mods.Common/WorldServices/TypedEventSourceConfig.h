#pragma once

// One 8-byte answer per map cell, for the widgets that draw the map cell by
// cell (see TypedEventSource). Sits on the world entity.

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class TypedEventSourceConfig : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
