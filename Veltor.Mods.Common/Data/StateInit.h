#pragma once

// A state number a new entity starts in, for the component that reads it
// (imported legacy objects of a renamed type start in state 2).

#include "Veltor.Game/Entities/ValueInit.h"

#include <cstdint>

namespace Veltor::Common {

class StateInit final : public ValueInit<int32_t> {
public:
    using ValueInit<int32_t>::ValueInit;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    StateInit() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
