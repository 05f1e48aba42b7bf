#pragma once

// Gives a participant's own entity its ChargeTimerManager; no values of
// its own.

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class ChargeTimerManagerConfig : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
