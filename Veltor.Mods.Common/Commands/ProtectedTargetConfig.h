#pragma once

// Marks an entity kind that others may protect, and how close its
// protectors keep (world units):
//
//     ProtectedTarget:
//         ProtectRange: 2048

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class ProtectedTargetConfig final : public ComponentConfig {
public:
    int32_t ProtectRange = 2048;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
