#pragma once

// The world entity's index of entities by cell. The world keeps entities in
// it through AddToIndexes / UpdateIndexes / RemoveFromIndexes; the world
// queries read it.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <vector>

namespace Veltor {

class Object;
class SimEntity;

// What a cell index keeps of one entity, in the index's own type derived
// from this one; the entity holds a pointer to it (SimEntity::IndexRecord),
// so that the index finds it without a lookup of its own.
struct CellIndexRecord {};

class CellIndexService {
public:
    virtual ~CellIndexService() = default;

    // Files the entity by its position (its centre), or, for an entity
    // already filed, refreshes that after it moved (the world's
    // UpdateIndexes calls only this one). `source` is the component asking.
    virtual void AddOccupant(SimEntity& entity, Object* source) = 0;
    // Files the entity under the cells it occupies (and the slots in them);
    // never refreshed in place: taken back and filed anew.
    virtual void AddBounds(SimEntity& entity, Object* source) = 0;
    // The reverse of AddOccupant and of AddBounds.
    virtual void RemoveOccupant(SimEntity& entity, Object* source) = 0;
    virtual void RemoveBounds(SimEntity& entity, Object* source) = 0;

    // The entities at the cell, in the index's order.
    virtual std::vector<SimEntity*> EntitiesAt(PackedCell cell) const = 0;
    // The entities inside the box of world positions (corners included).
    virtual std::vector<SimEntity*> EntitiesInBox(Int3Position topLeft, Int3Position bottomRight) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CellIndexService>("CellIndexService");
        return info;
    }
};

} // namespace Veltor
