#pragma once

// A creation value that presets the stance of a new entity's automatic
// targeting; it names the targeting configuration by instance name (empty
// for an unnamed one).

#include "Veltor.Game/Entities/ValueInit.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class StartStanceValue final : public ValueInit<int32_t> {
public:
    StartStanceValue(std::string instanceName, int32_t stance) : ValueInit<int32_t>(std::move(instanceName), stance) {}

    int32_t Stance() const noexcept { return Value(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    StartStanceValue() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
