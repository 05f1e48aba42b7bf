#pragma once

// The runtime side of TypeValueConfig and TypeValueOverrideConfig: the
// figure alone. It does nothing; the configurations have a component only
// because every configuration of a descriptor makes one.

#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>

namespace Veltor::Common {

class TypeValueHolder final : public Object {
public:
    explicit TypeValueHolder(int32_t value) noexcept : value_(value) {}
    int32_t Value() const noexcept { return value_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t value_;
};

} // namespace Veltor::Common
