#pragma once

// The cells a line-laying command visits: the corridor cells from the line's
// first cell to the target cell that the filter accepts, nearest to the
// first cell first (equal distances keep the corridor order).

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Movement/Cells/CorridorCells.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class GridMap;
class SimEntity;
}

namespace Veltor::Common {

class GroundMover;
class LineCellCommand;

// A cell the command can take, explored by the entity's owner, that the
// entity's ground mover may enter (check level 1) and stay in. An entity
// positioned by anything but a ground mover takes no cell; one without a
// position component raises NullReferenceError.
class LineCellFilter {
public:
    LineCellFilter(const LineCellCommand& command, const SimEntity& entity);
    bool Accepts(PackedCell cell) const;

private:
    const LineCellCommand& command_;
    const SimEntity& entity_;
    const GroundMover* mover_;
};

// The squared cell distance from the line's first cell.
class LineCellOrder {
public:
    explicit LineCellOrder(const LineCellCommand& command) : command_(command) {}
    int32_t Key(PackedCell cell) const;

private:
    const LineCellCommand& command_;
};

std::vector<PackedCell> AcceptedLineCells(const LineCellCommand& command, const SimEntity& entity, PackedCell target);

// Every cell the map contains lies inside this clip (rectangular grids:
// the map's cells; other grids: the cells whose rows and columns can
// project into it).
CorridorCells::Clip CellClipOf(const GridMap& map);

} // namespace Veltor::Common
