#pragma once

// Marks an entity kind that others may protect, and how close its
// protectors keep (world units):
//
//     ProtectedTarget:
//         ProtectRange: 2048

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Object.h"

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

// The entity's mark, holding its configuration.
class ProtectedTarget final : public Object {
public:
    explicit ProtectedTarget(const ProtectedTargetConfig& config) : config_(&config) {}
    const ProtectedTargetConfig& Config() const noexcept { return *config_; }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ProtectedTargetConfig* config_;
};

} // namespace Veltor::Common
