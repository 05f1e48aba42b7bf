#pragma once

// What the line-laying command component tells the line's cell selection:
// where the current line starts, how wide its corridor is and whether it
// can take a cell for the entity.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class LineCellCommand {
public:
    static constexpr int32_t DefaultCorridorWidth = 1536;

    virtual ~LineCellCommand() = default;
    virtual PackedCell LineStartCell() const = 0;
    virtual int32_t CorridorWidth() const = 0;
    virtual bool CanTargetCell(const SimEntity& entity, PackedCell cell) const = 0;
};

} // namespace Veltor::Common
