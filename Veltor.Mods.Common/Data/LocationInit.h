#pragma once

// The cell a new entity is placed at (the top-left cell of a structure's
// footprint).

#include "Veltor.Game/Entities/ValueInit.h"
#include "Veltor.Game/Primitives/PackedCell.h"

namespace Veltor::Common {

class LocationInit final : public ValueInit<PackedCell> {
public:
    using ValueInit<PackedCell>::ValueInit;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    LocationInit() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
