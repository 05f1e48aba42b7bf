#pragma once

// How an entity bound to a place in the world (a link, such as a host or a
// beacon it keeps near) picks the cell to go to: a goal test, a cost that
// steers the search towards the line between the link and the entity, and
// the choice of the destination through the mover's path search.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <optional>

namespace Veltor {
class GridMap;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class GroundMover;

// What the entity is bound to: which cells it accepts, and where the object
// it holds now stands (none while it holds nothing).
class WorldBoundLink {
public:
    virtual ~WorldBoundLink() = default;
    virtual bool AcceptsCell(PackedCell cell) const = 0;
    virtual std::optional<Int3Position> HeldPosition() const = 0;
};

// Cells kept for entities: whether the cell is free for this one.
class CellReservations {
public:
    virtual ~CellReservations() = default;
    virtual bool IsFreeFor(PackedCell cell, const SimEntity& entity) const = 0;
};

struct WorldBoundSettings {
    // Radii in cells: around the link's cell, and around a stored centre.
    int32_t LinkRadius = 0;
    int32_t CentreRadius = 0;
    // 0 or less: every cell inside the radius costs the same.
    int32_t CostWeight = 0;
};

// A cell is a goal when the link accepts it and it is free for the entity.
bool IsWorldBoundGoal(const WorldBoundLink& link, const CellReservations& reservations, const SimEntity& entity,
                      PackedCell cell);

// The search's extra cost of a cell: blocked (INT32_MAX) outside the circle
// of the squared radius around the centre cell (the rim counts as inside);
// else about 0 for cells on the segment between the link and the entity
// and about CostWeight beyond either end, from the cosine of the angle at
// the cell between the two directions. 0 without a link position, without
// a weight, or for a cell the link does not accept.
struct WorldBoundCellCost {
    const WorldBoundLink* Link = nullptr;
    const GridMap* Map = nullptr;
    PackedCell Centre;
    int64_t SquaredRadius = 0;
    std::optional<Int3Position> LinkPosition;
    Int3Position EntityCentre;
    int32_t Weight = 0;

    int32_t operator()(PackedCell cell) const;
};

// The search state of a world-bound entity and its choice of destination.
class WorldBoundDestination {
public:
    WorldBoundDestination(const WorldBoundLink& link, const CellReservations& reservations, WorldBoundSettings settings)
        : link_(&link), reservations_(&reservations), settings_(settings) {}

    const std::optional<PackedCell>& RememberedDestination() const noexcept { return remembered_; }
    void SetRememberedDestination(std::optional<PackedCell> cell) noexcept { remembered_ = cell; }
    const std::optional<PackedCell>& StoredCentre() const noexcept { return storedCentre_; }
    void SetStoredCentre(std::optional<PackedCell> cell) noexcept { storedCentre_ = cell; }

    // A remembered destination that is still a goal; else (without one) the
    // entity's own cell when it is a goal; else the nearest goal that the
    // mover's path search finds from the centre and the entity's cell,
    // within the radius around the stored centre or the link's cell. None
    // when there is neither a stored centre nor a link position, or nothing
    // is found. A remembered destination that stopped being a goal is
    // forgotten.
    std::optional<PackedCell> Choose(SimEntity& entity, GroundMover& mover);

private:
    const WorldBoundLink* link_;
    const CellReservations* reservations_;
    WorldBoundSettings settings_;
    std::optional<PackedCell> remembered_;
    std::optional<PackedCell> storedCentre_;
};

} // namespace Veltor::Common
