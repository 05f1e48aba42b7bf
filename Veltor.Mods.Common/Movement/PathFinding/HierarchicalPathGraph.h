#pragma once

// A coarse, always-current summary of the map for one movement class: the
// map is cut into blocks of 10 x 10 cells, the passable cells of each block
// fall into connected groups (abstract nodes named by a representative
// cell), nodes of neighbouring blocks are connected where a step leads from
// one group to the other, and the connected components of the node graph
// are numbered as domains. Two cells are connected exactly when their nodes
// share a domain.
//
// On a diamond grid the blocks cut the rectangle of cell coordinates that
// the map's storage covers; cells of it outside the map are impassable.
//
// Mode 0 considers terrain only; mode 1 also treats cells held by static
// blockers as impassable and follows the occupancy map. Changes only mark
// blocks dirty; dirty blocks and the domains are rebuilt at the next query.
// The graph withdraws its handlers when it is destroyed.

#include "Veltor.Mods.Common/Movement/PathFinding/BlockInfo.h"
#include "Veltor.Mods.Common/Movement/PathFinding/CellRegion.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathGraphBase.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathStep.h"
#include "Veltor.Game/Support/Event.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

class CellOccupancyMap;
class TerrainMovementRules;
struct CellOccupant;

class HierarchicalPathGraph {
public:
    static constexpr int32_t BlockSize = 10;
    // Keyed by the node's cell bits and only ever looked up (every abstract
    // expansion and domain test asks), never walked: hashed, so that a look-up
    // is a probe or two rather than a walk down a tree spread over the heap.
    using NodeTable = std::unordered_map<int32_t, std::vector<PathStep>>;
    using DomainTable = std::unordered_map<int32_t, int32_t>;

    // ArgumentOutOfRangeError for a mode other than 0 and 1.
    HierarchicalPathGraph(TerrainMovementRules& rules, CellOccupancyMap& occupancy, int32_t mode);
    ~HierarchicalPathGraph();
    HierarchicalPathGraph(const HierarchicalPathGraph&) = delete;
    HierarchicalPathGraph& operator=(const HierarchicalPathGraph&) = delete;

    // A class without terrain costs builds nothing: every query answers false.
    bool IsUnused() const noexcept { return !estimator_; }
    bool AreCellsConnected(PackedCell a, PackedCell b);
    // Null views for an unused graph.
    std::pair<const NodeTable*, const DomainTable*> SnapshotGraph();

    std::optional<PackedCell> NodeOf(PackedCell cell, bool checked) const;
    bool IsCellPassable(PackedCell cell) const;
    bool CanMoveBetween(PackedCell from, PackedCell to) const;
    void RefreshDirtyBlocks();
    void UpdateDomains();
    // The node's connections as the graph holds them (empty for a cell that
    // is no node): valid until the next refresh of the blocks.
    const std::vector<PathStep>& NodeConnections(PackedCell node) const;

    int32_t BlockIndex(PackedCell cell) const;
    PackedCell BlockTopLeft(int32_t index) const;
    CellRegion BlockRegion(PackedCell cell) const;
    int32_t Columns() const noexcept { return columns_; }
    int32_t Rows() const noexcept { return rows_; }
    const CellRegion& Bounds() const noexcept { return bounds_; }
    bool IsBlockDirty(int32_t index) const;
    const BlockInfo& Block(int32_t index) const;
    TerrainMovementRules& Rules() const noexcept { return rules_; }
    const std::function<int32_t(PackedCell, PackedCell)>& Estimator() const noexcept { return estimator_; }
    // What Estimator answers, worked out in place: the cell heuristic asks
    // it for every cell a search reaches.
    int32_t Estimate(PackedCell a, PackedCell b) const noexcept {
        return PathGraphBase::OctileEstimate(a, b, estimateStraight_, estimateDiagonal_);
    }
    int32_t DomainOf(PackedCell node) const;
    // Counts the rebuilds of dirty blocks, so that what is derived from the
    // nodes can tell when to derive it again.
    uint32_t Revision() const noexcept { return revision_; }

    // The member of cells nearest the centre of their bounding box, the
    // first of equally near ones; the centre for no cells.
    static PackedCell RepresentativeCell(const std::vector<PackedCell>& cells, uint8_t layer);
    // The map's cell rectangle: (0, 0) to (width, height) on a rectangular
    // grid; on a diamond grid the rectangle of cell coordinates that its
    // storage rows cover.
    static CellRegion MapBoundsRegion(const GridMap& map);

    void OnCellCostChanged(PackedCell cell, int16_t oldCost, int16_t newCost);
    void OnMapCellChanged(PackedCell cell);
    void OnOccupancyChanged(PackedCell cell);

private:
    BlockInfo ComputeBlockInfo(int32_t x, int32_t y) const;
    std::vector<std::pair<PackedCell, std::vector<PathStep>>> BuildBlockNodes(int32_t x, int32_t y) const;
    void RebuildBlock(int32_t x, int32_t y, const BlockInfo& old);
    void MarkDirty(PackedCell cell);
    bool IsStaticBlocker(const CellOccupant& occupant) const;
    bool BlocksCell(const CellOccupant& occupant, PackedCell cell) const;
    bool CellIsStaticallyBlocked(PackedCell cell) const;

    TerrainMovementRules& rules_;
    CellOccupancyMap& occupancy_;
    int32_t mode_;
    std::function<int32_t(PackedCell, PackedCell)> estimator_;
    // The cheapest straight and diagonal step estimator_ was made with.
    int32_t estimateStraight_ = 0, estimateDiagonal_ = 0;
    // Dirty block indexes in the order they were marked.
    std::vector<int32_t> dirtyBlocks_;
    std::vector<uint8_t> dirtyFlags_;
    std::set<int32_t> staticBlockedCells_;
    // The ground (0) and the custom layers enabled for the class, ascending.
    std::vector<uint8_t> layerSlots_;
    std::size_t layerCount_ = 1;
    std::vector<BlockInfo> blockInfos_;
    NodeTable nodes_;
    DomainTable domains_;
    CellRegion bounds_;
    int32_t columns_ = 0, rows_ = 0;
    uint32_t revision_ = 0;
    EventHandlerId costHandler_ = 0, heightsHandler_ = 0, occupancyHandler_ = 0;
};

} // namespace Veltor::Common
