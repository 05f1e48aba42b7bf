#pragma once

// The world's index of which entities stand in which cells and sub-cell
// slots, as the movement rules and path graphs ask it, with the
// participant masks of the world that the occupancy summaries are built
// from.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupant.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class CustomMovementLayer;
class GroundMover;

class CellOccupancyMap {
public:
    virtual ~CellOccupancyMap() = default;

    // The occupants of (cell, slot), slot 0 meaning every slot, in the map's order.
    virtual std::vector<CellOccupant> OccupantsAt(PackedCell cell, uint8_t slot) const = 0;
    // Whether an occupant of (cell, slot), slot 0 meaning every slot, passes
    // the test, in the map's order; by default over OccupantsAt.
    virtual bool AnyOccupantWhere(PackedCell cell, uint8_t slot,
                                  const std::function<bool(const CellOccupant&)>& test) const {
        for (const CellOccupant& o : OccupantsAt(cell, slot))
            if (test(o)) return true;
        return false;
    }
    // The same over the occupants other than active ground movers (neither
    // disabled, paused nor immovable), for tests that would refuse those:
    // a map that files its movers passes over them without making their
    // occupant records. By default over AnyOccupantWhere.
    virtual bool AnyOccupantButActiveMoversWhere(PackedCell cell, uint8_t slot,
                                                 const std::function<bool(const CellOccupant&)>& test) const {
        return AnyOccupantWhere(cell, slot, [&test](const CellOccupant& o) { return !o.ActiveGroundMover && test(o); });
    }
    // Some sub-cell slot of the cell is free (entities only passing count).
    virtual bool HasFreeSlot(PackedCell cell) const = 0;
    // A free slot of the cell, preferredSlot first when it is free; 255 for
    // none. `counts` decides whether an occupant takes its slot.
    virtual uint8_t FreeSlot(PackedCell cell, uint8_t preferredSlot,
                             const std::function<bool(const CellOccupant&)>& counts) const = 0;

    virtual uint64_t AllParticipantsMask() const = 0;
    virtual uint64_t EmptyParticipantsMask() const = 0;
    virtual bool TemporaryBlockersEnabled() const = 0;

    // A ground mover in the world files its occupied cells here, takes them
    // back before it changes them, and asks for a refresh when what the
    // summaries read of it (activity, movement kinds) changed.
    virtual void Enter(GroundMover& mover) = 0;
    virtual void Leave(GroundMover& mover) = 0;
    virtual void Refresh(GroundMover& mover) = 0;

    // The world's custom movement layers by layer byte; entries may be null,
    // and entry 0 (the ground) always is. Without custom layers, just that.
    virtual const std::vector<CustomMovementLayer*>& MovementLayers() const {
        static const std::vector<CustomMovementLayer*> groundOnly{nullptr};
        return groundOnly;
    }

    // Raised with each cell whose occupants changed, and whether only an
    // active ground mover came or went: the other occupants, and what the
    // rules read of them, are as they were (a refresh is never such a change).
    Event<PackedCell, bool> CellChanged;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CellOccupancyMap>("CellOccupancyMap");
        return info;
    }
};

} // namespace Veltor::Common
