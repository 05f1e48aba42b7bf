/*
 * Keeps a linked list of entities for each map cell, with all the lists sharing one pool of nodes.
 * The grid holds the index of each cell's first node; adding puts a node in front, and removing
 * relinks the list and puts the freed nodes on a free chain for reuse. Links are indexes, not
 * pointers, because the pool may move in memory when it grows.
 */
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

std::unique_ptr<Object> FootprintOccupancyLayerConfig::Create(EntityInitContext& context) const {
    const GridMap* map = context.World().Map();
    if (map == nullptr) throw NullReferenceError("The footprint occupancy layer needs a world with a map.");
    return std::make_unique<FootprintOccupancyLayer>(*map);
}

const TypeInfo& FootprintOccupancyLayerConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FootprintOccupancyLayerConfig>("FootprintOccupancyLayerConfig")
                                      .Base<ComponentConfig>()
                                      .Creatable();
    return info;
}

// The grid has to be filled with None, because 0 is a valid node index.
FootprintOccupancyLayer::FootprintOccupancyLayer(const GridMap& map) : heads_(map) { heads_.Fill(None); }

const int32_t* FootprintOccupancyLayer::HeadOf(PackedCell cell) const {
    if (!heads_.Contains(cell)) return nullptr;
    return &heads_[cell];
}

int32_t FootprintOccupancyLayer::NewNode(int32_t next, SimEntity* entity) {
    if (free_ != None) {
        int32_t index = free_;
        // The free chain must be advanced before the node is overwritten, as its link sits in the
        // same Next field.
        free_ = nodes_[static_cast<std::size_t>(index)].Next;
        nodes_[static_cast<std::size_t>(index)] = {next, entity};
        return index;
    }
    nodes_.push_back({next, entity});
    return static_cast<int32_t>(nodes_.size() - 1);
}

void FootprintOccupancyLayer::AddAt(SimEntity& entity, PackedCell cell) {
    if (!heads_.Contains(cell)) return;
    MapCoord mc = cell.ToMapCoord(heads_.GridTypeValue());
    int32_t head = heads_.GetAtMapCoord(mc);
    heads_.SetAtMapCoord(mc, NewNode(head, &entity));
}

void FootprintOccupancyLayer::RemoveAt(const SimEntity& entity, PackedCell cell) {
    if (!heads_.Contains(cell)) return;
    MapCoord mc = cell.ToMapCoord(heads_.GridTypeValue());
    heads_.SetAtMapCoord(mc, RemoveFromList(heads_.GetAtMapCoord(mc), entity));
}

// Relinks the kept nodes in place. For a list 5, 3, 1 with the entity in node 3, node 5 stays the
// head, node 3 goes to the front of the free chain, and node 5 is linked to node 1. If every node
// matches, the result is None.
int32_t FootprintOccupancyLayer::RemoveFromList(int32_t head, const SimEntity& entity) {
    int32_t newHead = None;
    int32_t last = None;
    for (int32_t at = head; at != None;) {
        Node& node = nodes_[static_cast<std::size_t>(at)];
        // Read first, because freeing the node overwrites its link.
        int32_t next = node.Next;
        if (node.Entity == &entity) {
            node = {free_, nullptr};
            free_ = at;
        } else {
            if (last == None)
                newHead = at;
            else
                nodes_[static_cast<std::size_t>(last)].Next = at;
            last = at;
        }
        at = next;
    }
    // If the old tail was freed, the last kept node still points at it, and a walk would run on
    // into the free chain.
    if (last != None) nodes_[static_cast<std::size_t>(last)].Next = None;
    return newHead;
}

Generator<SimEntity*> FootprintOccupancyLayer::EntitiesAt(PackedCell cell) const {
    const int32_t* head = HeadOf(cell);
    if (head == nullptr) co_return;
    // The links are followed only as the caller asks for more, so the layer must outlive the walk,
    // and removing the current entity midway would lead it into the free chain. EntitiesListedAt
    // gives a copy that such changes do not affect.
    for (int32_t at = *head; at != None; at = nodes_[static_cast<std::size_t>(at)].Next)
        co_yield nodes_[static_cast<std::size_t>(at)].Entity;
}

std::vector<SimEntity*> FootprintOccupancyLayer::EntitiesListedAt(PackedCell cell) const {
    std::vector<SimEntity*> entities;
    const int32_t* head = HeadOf(cell);
    if (head == nullptr) return entities;
    for (int32_t at = *head; at != None; at = nodes_[static_cast<std::size_t>(at)].Next)
        entities.push_back(nodes_[static_cast<std::size_t>(at)].Entity);
    return entities;
}

bool FootprintOccupancyLayer::IsOccupied(PackedCell cell) const {
    const int32_t* head = HeadOf(cell);
    return head != nullptr && *head != None;
}

const TypeInfo& FootprintOccupancyLayer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FootprintOccupancyLayer>("FootprintOccupancyLayer");
    return info;
}

} // namespace Veltor::Common
