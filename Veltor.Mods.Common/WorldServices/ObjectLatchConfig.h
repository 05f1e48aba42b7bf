#pragma once

// A slot that holds one object once something sets it (see ObjectLatch).

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>

namespace Veltor::Common {

class ObjectLatchConfig : public ComponentConfig {
public:
    std::string Name = "ObjectLatch";
    std::string Value;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
