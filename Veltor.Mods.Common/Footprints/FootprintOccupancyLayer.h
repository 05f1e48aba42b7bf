#pragma once

// A map-sized grid of the world entity that lists, per cell, every entity
// whose footprint covers the cell, newest first. An entity added twice is
// listed twice; removing it takes every one of its entries out of the cells
// given. Placement tests read it.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Veltor {
class GridMap;
class SimEntity;
}

namespace Veltor::Common {

class FootprintOccupancyLayerConfig : public ComponentConfig {
public:
    // NullReferenceError for a world without a map.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class FootprintOccupancyLayer : public Object {
public:
    explicit FootprintOccupancyLayer(const GridMap& map);

    // One entry per cell inside the grid, at the head of the cell's list;
    // cells outside are skipped.
    template <class Cells>
    void Add(SimEntity& entity, const Cells& cells) {
        for (PackedCell c : cells) AddAt(entity, c);
    }
    // Every entry of the entity at each cell inside the grid.
    template <class Cells>
    void Remove(const SimEntity& entity, const Cells& cells) {
        for (PackedCell c : cells) RemoveAt(entity, c);
    }
    void AddAt(SimEntity& entity, PackedCell cell);
    void RemoveAt(const SimEntity& entity, PackedCell cell);

    // The entities listed at the cell, newest first, read as the walk goes;
    // nothing for a cell outside the grid.
    Generator<SimEntity*> EntitiesAt(PackedCell cell) const;
    // The same, collected now.
    std::vector<SimEntity*> EntitiesListedAt(PackedCell cell) const;
    bool IsOccupied(PackedCell cell) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    static constexpr int32_t None = -1;
    struct Node {
        int32_t Next = None;
        SimEntity* Entity = nullptr;
    };

    // The head of the cell's list, or null outside the grid.
    const int32_t* HeadOf(PackedCell cell) const;
    int32_t NewNode(int32_t next, SimEntity* entity);
    // The list from `head` without any node of the entity, the others in
    // their order; the new head. Walks the list in a loop, so a long list
    // needs no deep stack.
    int32_t RemoveFromList(int32_t head, const SimEntity& entity);

    // Index of each cell's first node, None for an empty list.
    CellValueGrid<int32_t> heads_;
    // Nodes live in one pool; freed ones are chained through Next.
    std::vector<Node> nodes_;
    int32_t free_ = None;
};

} // namespace Veltor::Common
