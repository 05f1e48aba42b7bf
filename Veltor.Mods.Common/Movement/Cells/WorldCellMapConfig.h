#pragma once

// The world entity's cell map: put on the world descriptor, it makes the
// world's WorldCellMap, which the world then uses as its cell index.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>

namespace Veltor {
class TextNode;
}

namespace Veltor::Common {

class WorldCellMapConfig final : public ComponentConfig {
public:
    // The edge of a bin of the entity-centre index, in cells; at least 1.
    int32_t BinCells = 10;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    // BinCells of the configuration's node (10 when absent); ContentError
    // for a value that is no number or below 1.
    static int32_t LoadBinCells(const TextNode& node);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
