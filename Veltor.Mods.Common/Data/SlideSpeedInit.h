#pragma once

// How fast a freely placed entity slides into its cell's centre after it
// was created (world units per tick; below 1 it does not slide).

#include "Veltor.Game/Entities/ValueInit.h"

#include <cstdint>

namespace Veltor::Common {

class SlideSpeedInit final : public ValueInit<int32_t> {
public:
    using ValueInit<int32_t>::ValueInit;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SlideSpeedInit() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
