#pragma once

// The mode a new entity's two-mode switch starts in: 0 first mode, 2 second
// mode; 1 and 3 start a switch to the second or first mode at creation.

#include "Veltor.Game/Entities/ValueInit.h"

#include <cstdint>

namespace Veltor::Common {

class TwoPhaseModeInit final : public ValueInit<int32_t> {
public:
    using ValueInit<int32_t>::ValueInit;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    TwoPhaseModeInit() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
