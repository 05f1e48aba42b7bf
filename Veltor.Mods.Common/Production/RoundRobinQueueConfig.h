#pragma once

// A production queue that advances its items in turn (see RoundRobinQueue).

#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"

namespace Veltor::Common {

class RoundRobinQueueConfig : public ProductionQueueConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
