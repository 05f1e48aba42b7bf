#pragma once

// A placeholder span piece: it claims its unoccupied footprint cells in the
// world's cell owner grid, reports a fixed damage state, and on repair gives
// way to an entity of ReplacementType (when one is set) on the same cell.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/CellOffset.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class CellClaimComponentConfig : public ComponentConfig {
public:
    std::string PieceKind = "span.piece";
    // A descriptor name; empty for none.
    std::string ReplacementType;
    // The neighbours along X, copied from an array: from a braced list, a
    // constructor inlined at -O1 makes g++ 12 warn that the list may be read
    // uninitialised.
    static constexpr std::array<CellOffset, 2> DefaultLinkOffsets{CellOffset(-1, 0), CellOffset(1, 0)};
    std::vector<CellOffset> LinkOffsets{DefaultLinkOffsets.begin(), DefaultLinkOffsets.end()};
    int32_t FixedDamageState = 1;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
