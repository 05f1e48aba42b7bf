#pragma once

// A whole number handed to a new entity for the component of the same
// instance name, such as the starting value an InitialValue keeps.

#include "Veltor.Game/Entities/ValueInit.h"

#include <cstdint>

namespace Veltor::Common {

class IntegerInit final : public ValueInit<int32_t> {
public:
    using ValueInit<int32_t>::ValueInit;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    IntegerInit() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
