#pragma once

// The components of a ground entity that its GroundMover tells about its
// moves, and the one kind that may wrap the move actions it creates. The
// mover collects each kind from its entity once, when the entity is created,
// in the entity's component order.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class EntityAction;
class SimEntity;
}

namespace Veltor::Common {

// A cell change put the from and the to cell on different layers.
class GroundLayerListener {
public:
    virtual ~GroundLayerListener() = default;
    virtual void LayerChanged(SimEntity& entity, PackedCell fromCell, PackedCell toCell) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<GroundLayerListener>("GroundLayerListener");
        return info;
    }
};

// After every change of the centre position.
class GroundPositionListener {
public:
    virtual ~GroundPositionListener() = default;
    virtual void PositionChanged(SimEntity& entity, PackedCell fromCell, PackedCell toCell) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<GroundPositionListener>("GroundPositionListener");
        return info;
    }
};

// The movement kinds (1 horizontal, 2 vertical, 4 turned) changed.
class MovementKindsListener {
public:
    virtual ~MovementKindsListener() = default;
    virtual void MovementKindsChanged(SimEntity& entity, int32_t kinds) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<MovementKindsListener>("MovementKindsListener");
        return info;
    }
};

// The entity was placed on a cell (from and to cells on one layer).
class GroundArrivalListener {
public:
    virtual ~GroundArrivalListener() = default;
    virtual void Arrived(SimEntity& entity, PackedCell fromCell, PackedCell toCell) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<GroundArrivalListener>("GroundArrivalListener");
        return info;
    }
};

// Hears of the move orders the mover takes and of its moves being
// cancelled (automatic ferrying follows the far destinations this way).
class MoveOrderListener {
public:
    virtual ~MoveOrderListener() = default;
    // After a move command queued its move to the cell.
    virtual void MoveOrdered(SimEntity& entity, PackedCell cell) = 0;
    // A move of the mover that had not ended was cancelled.
    virtual void MoveCancelled(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<MoveOrderListener>("MoveOrderListener");
        return info;
    }
};

// May put a move action inside one of its own (to load a transport first,
// say); the first enabled wrapper of the entity is used.
class MoveWrapper {
public:
    virtual ~MoveWrapper() = default;
    virtual std::shared_ptr<EntityAction> WrapMove(SimEntity& entity, std::shared_ptr<EntityAction> move) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<MoveWrapper>("MoveWrapper");
        return info;
    }
};

// A component of an entity standing in a cell that a ground entity drives
// onto. The mover tells it on arrival, and again when the entity is told
// that its cell was taken over.
class CellClearanceListener {
public:
    virtual ~CellClearanceListener() = default;
    virtual void RunOverOnArrival(SimEntity& occupant, SimEntity& mover) = 0;
    virtual void RunOverOnNotice(SimEntity& occupant, SimEntity& mover) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CellClearanceListener>("CellClearanceListener");
        return info;
    }
};

} // namespace Veltor::Common
