/*
 * Ties an entity to the one ProtectedTargetConfig that Config() hands back.
 */
#pragma once

// The entity's mark, holding its configuration.

#include "Veltor.Mods.Common/Commands/ProtectedTargetConfig.h"

#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor::Common {

class ProtectedTarget final : public Object {
public:
    // Stores the address, not a copy, so the settings must outlive this object and a temporary
    // must not be passed.
    explicit ProtectedTarget(const ProtectedTargetConfig& config) : config_(&config) {}
    const ProtectedTargetConfig& Config() const noexcept { return *config_; }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ProtectedTargetConfig* config_;
};

} // namespace Veltor::Common
