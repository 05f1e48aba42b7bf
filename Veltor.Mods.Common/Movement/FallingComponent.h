#pragma once

// Marks an entity as one that falls to the ground when released above it,
// with the fall rate of its kind.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Movement/FallRateSettings.h"

#include <cstdint>

namespace Veltor::Common {

class FallingComponent final : public Object {
public:
    explicit FallingComponent(const FallRateSettings& settings) noexcept : settings_(settings) {}

    int32_t FallRate() const noexcept { return settings_.FallRate; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const FallRateSettings& settings_;
};

} // namespace Veltor::Common
