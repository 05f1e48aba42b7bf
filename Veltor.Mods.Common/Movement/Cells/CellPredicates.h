#pragma once

// Small cell tests and maps that the movement actions and the components
// around them hand to their cell queries. Each holds what it was made with
// and reads those objects' fields when it is called; a missing entity or
// component raises NullReferenceError then.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathStep.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class GroundMover;

// Whether the entity's positioning component lets it enter the cell: a
// ground mover's own test, or a positioning component's entry check; any
// other kind of positioning says no. NullReferenceError without one.
bool PositionerCanEnter(const SimEntity& entity, PackedCell cell, const SimEntity* ignoredEntity, int32_t checkLevel);

// The cell the entity stands in.
struct IsEntityCell {
    const SimEntity* Entity = nullptr;
    bool operator()(PackedCell cell) const;
};

// True in the entity's own cell. Elsewhere: a cell the entity could use
// (enter at level 1 and, for a ground mover, stay in) counts only when the
// entity is no ground mover; a cell it could not use counts when its owner
// sees it.
struct OccupantOrUnusableVisible {
    const SimEntity* Entity = nullptr;
    bool operator()(PackedCell cell) const;
};

// The cell with the free slot the entity's positioning would take there
// (any slot, check level 3); none when it has no slots to offer.
struct FreeSubCellOfCell {
    const SimEntity* Entity = nullptr;
    std::pair<PackedCell, std::optional<uint8_t>> operator()(PackedCell cell) const;
};

// A slot is present and is not the no-slot value; InvalidOperationError for
// a pair without one.
struct HasFreeSubCell {
    bool operator()(const std::pair<PackedCell, std::optional<uint8_t>>& cellSlot) const;
};

// Only units block the cell: entering it at level 3 and at level 0 differ.
struct BlockedOnlyByUnits {
    const SimEntity* Entity = nullptr;
    bool operator()(PackedCell cell) const;
};

// The step onto the cell at the cost the callback gives; the cost check is
// PathStep's own.
struct StepToCell {
    std::function<int32_t(const void* argument, PackedCell cell)> Cost;
    const void* Argument = nullptr;
    PathStep operator()(PackedCell cell) const;
};

// 0 on the owner's cell, the given cost elsewhere.
struct CostUnlessTargetCell {
    const SimEntity* Owner = nullptr;
    int32_t Cost = 0;
    int32_t operator()(PackedCell cell) const;
};

} // namespace Veltor::Common
