#pragma once

// The cell where an edge-spawning producer makes its units appear, given
// to the producer when it is created (addressed to its configuration by
// instance name, or to every one without). With it no edge is searched.

#include "Veltor.Game/Entities/ValueInit.h"
#include "Veltor.Game/Primitives/PackedCell.h"

namespace Veltor::Common {

class SpawnCellValue final : public ValueInit<PackedCell> {
public:
    using ValueInit<PackedCell>::ValueInit;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SpawnCellValue() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
