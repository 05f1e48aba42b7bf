#pragma once

// The experience points a new entity starts with, carried over from the
// entity it replaces; meant for the ExperienceLevels of the same instance
// name.

#include "Veltor.Game/Entities/ValueInit.h"

#include <cstdint>

namespace Veltor::Common {

class ExperienceInit final : public ValueInit<int32_t> {
public:
    using ValueInit<int32_t>::ValueInit;

    int32_t Points() const { return Value(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ExperienceInit() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
