#pragma once

// Keeps the number its entity started with: the IntegerInit meant for its
// configuration among the creation values, else the configured Value.

#include "Veltor.Mods.Common/Interfaces/ConfiguredComponentOf.h"
#include "Veltor.Mods.Common/Markers/InitialValueConfig.h"

#include <cstdint>

namespace Veltor::Common {

class InitialValue final : public ConfiguredComponentOf<InitialValueConfig> {
public:
    InitialValue(const InitialValueConfig& config, int32_t value) : ConfiguredComponentOf(&config), value_(value) {}

    int32_t Value() const noexcept { return value_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t value_;
};

} // namespace Veltor::Common
