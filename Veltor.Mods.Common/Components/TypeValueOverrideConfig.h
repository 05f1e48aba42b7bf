#pragma once

// A value of the kind that stands in for its TypeValueConfig wherever
// DescriptorValue is asked (a kind sold or rewarded at another figure than
// it costs). It wins even when it is 0.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class TypeValueOverrideConfig : public ComponentConfig {
public:
    int32_t Value = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
