/*
 * Condenses the map into a graph of 10 x 10 blocks, whose nodes are the connected groups of
 * passable cells and whose steps are crossings between blocks or layers. ComputeBlockInfo finds
 * the groups of one block, BuildBlockNodes the steps out of them, and UpdateDomains floods the
 * result so that two cells can be compared by domain number. Change handlers only mark blocks
 * dirty; RefreshDirtyBlocks does the work when a query next needs it. NodeOf, Block and DomainOf
 * do not refresh by themselves, so their callers must do it first.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathGraph.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupancyMap.h"
#include "Veltor.Mods.Common/Movement/Layers/CustomMovementLayer.h"
#include "Veltor.Mods.Common/Movement/PathFinding/AreaPathGraph.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathSearch.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace Veltor::Common {

CellRegion HierarchicalPathGraph::MapBoundsRegion(const GridMap& map) {
    if (map.IsRectangular()) return CellRegion(PackedCell(0, 0), PackedCell(map.Width(), map.Height()), false);
    // A diamond map's storage rows run diagonally through cell space: from
    // its last cell e, the cells span X 0 .. X(e) and Y -k .. Y(e) + k with
    // k the last storage column.
    const MapCoord last(map.Width() - 1, map.Height() - 1);
    const PackedCell e = last.ToCell(map.GridTypeValue());
    const int32_t k = last.U;
    // The last cell still belongs to the map, while a region's bottomRight is exclusive: hence the
    // added 1 on both axes.
    return CellRegion(PackedCell(0, -k), PackedCell(e.X() + 1, e.Y() + k + 1), false);
}

HierarchicalPathGraph::HierarchicalPathGraph(TerrainMovementRules& rules, CellOccupancyMap& occupancy, int32_t mode)
    : rules_(rules), occupancy_(occupancy), mode_(mode), bounds_(MapBoundsRegion(rules.Map())) {
    // Mode 0 looks at terrain alone; mode 1 also keeps the cells held by static blockers out of
    // the groups.
    if (mode != 0 && mode != 1)
        throw ArgumentOutOfRangeError(fmt::format("Block graphs have modes 0 and 1, not {}.", mode), "mode");
    // With no terrain costs there is nothing to move on: no blocks are built and no handlers are
    // added.
    if (rules.Config().TerrainCosts.Empty()) return;
    const std::vector<CustomMovementLayer*>& layers = rules.CustomLayers();
    // At least one slot, so that the ground has its place in SingleGroupOfLayer even when the
    // rules list no layers. Slot 0 is the ground and is taken without asking; the others must
    // exist and be enabled for this class.
    layerCount_ = std::max<std::size_t>(layers.size(), 1);
    layerSlots_.push_back(0);
    for (std::size_t i = 1; i < layers.size(); ++i)
        if (layers[i] != nullptr && layers[i]->IsEnabledFor(rules.Config()))
            layerSlots_.push_back(static_cast<uint8_t>(i));
    if (mode == 1) {
        occupancyHandler_ = occupancy.CellChanged.Add([this](PackedCell cell, bool activeMoverOnly) {
            // Active movers are never static blockers: their coming and going
            // changes what blocks the cell only through its free slots.
            if (!activeMoverOnly || rules_.Config().SharesCells) OnOccupancyChanged(cell);
        });
        // The blockers already standing on the map are recorded before any block is computed,
        // since grouping reads this set. Later changes arrive through the handler.
        for (uint8_t layer : layerSlots_)
            for (int32_t y = bounds_.TopLeft().Y(); y < bounds_.BottomRight().Y(); ++y)
                for (int32_t x = bounds_.TopLeft().X(); x < bounds_.BottomRight().X(); ++x) {
                    const PackedCell cell(x, y, layer);
                    if (CellIsStaticallyBlocked(cell)) staticBlockedCells_.insert(cell.Bits());
                }
    }
    estimator_ = PathSearch::MakeMinCostEstimator(rules);
    estimateStraight_ = rules.MinimumTerrainCost();
    estimateDiagonal_ = PathGraphBase::DiagonalCost(estimateStraight_);
    // Rounded up, so that a remainder gets a block of its own: a width of 25 gives 3 columns, the
    // last one 5 cells wide.
    columns_ = DivideAwayFromZero(bounds_.Width(), BlockSize);
    rows_ = DivideAwayFromZero(bounds_.Height(), BlockSize);
    blockInfos_.resize(static_cast<std::size_t>(columns_ * rows_));
    dirtyFlags_.assign(blockInfos_.size(), 0);
    const int32_t left = bounds_.TopLeft().X(), top = bounds_.TopLeft().Y();
    const int32_t right = bounds_.BottomRight().X(), bottom = bounds_.BottomRight().Y();
    // Two passes are needed: the steps of a block name the nodes of its neighbours, so the groups
    // of all blocks must be known before the first step is built.
    for (int32_t x = left; x < right; x += BlockSize)
        for (int32_t y = top; y < bottom; y += BlockSize)
            blockInfos_[static_cast<std::size_t>(BlockIndex(PackedCell(x, y)))] = ComputeBlockInfo(x, y);
    for (int32_t x = left; x < right; x += BlockSize)
        for (int32_t y = top; y < bottom; y += BlockSize)
            for (auto& [node, connections] : BuildBlockNodes(x, y)) nodes_[node.Bits()] = std::move(connections);
    UpdateDomains();
    // Added only now that dirtyFlags_ has its full size, because MarkDirty indexes it.
    costHandler_ = rules.CostChanged.Add([this](PackedCell c, int16_t o, int16_t n) { OnCellCostChanged(c, o, n); });
    heightsHandler_ = rules.Map().Heights().AddCellChanged([this](PackedCell cell) { OnMapCellChanged(cell); });
}

// The handlers capture this graph, so they must be gone from the rules, the heights and the
// occupancy before it is.
HierarchicalPathGraph::~HierarchicalPathGraph() {
    if (IsUnused()) return;
    rules_.CostChanged.Remove(costHandler_);
    rules_.Map().Heights().RemoveCellChanged(heightsHandler_);
    if (mode_ == 1) occupancy_.CellChanged.Remove(occupancyHandler_);
}

// Counts from the bounds' corner, as rows can start below zero. With top-left (0,-15) and 5
// columns, cell (23,-3) is in column 2, row 12 / 10 = 1, so block 7. The cell must lie inside the
// bounds: an offset of -1 would truncate to 0 and name a wrong block.
int32_t HierarchicalPathGraph::BlockIndex(PackedCell cell) const {
    return (cell.X() - bounds_.TopLeft().X()) / BlockSize + columns_ * ((cell.Y() - bounds_.TopLeft().Y()) / BlockSize);
}

// The inverse of BlockIndex for a block's first cell: block 7 of 5 columns under top-left (0,-15)
// gives (20,-5), on the ground layer.
PackedCell HierarchicalPathGraph::BlockTopLeft(int32_t index) const {
    return PackedCell(bounds_.TopLeft().X() + Remainder(index, columns_) * BlockSize,
                      bounds_.TopLeft().Y() + Divide(index, columns_) * BlockSize);
}

// The block that holds the cell, cut off at the right and bottom bounds: with 25 columns from 0, a
// cell at X 23 gives X 20 to 25, not 30. The region demands the cell's layer, which keeps a group
// search from leaking onto another one.
CellRegion HierarchicalPathGraph::BlockRegion(PackedCell cell) const {
    const int32_t left = bounds_.TopLeft().X(), top = bounds_.TopLeft().Y();
    const int32_t x = left + (cell.X() - left) / BlockSize * BlockSize;
    const int32_t y = cell.Y() - (cell.Y() - top) % BlockSize;
    const int32_t width = std::min(BlockSize, bounds_.BottomRight().X() - x);
    const int32_t height = std::min(BlockSize, bounds_.BottomRight().Y() - y);
    return CellRegion(PackedCell(x, y, cell.Layer()), PackedCell(x + width, y + height, cell.Layer()), true);
}

// Unlike Block, an index out of range is answered with false rather than an error.
bool HierarchicalPathGraph::IsBlockDirty(int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < dirtyFlags_.size() &&
           dirtyFlags_[static_cast<std::size_t>(index)] != 0;
}

const BlockInfo& HierarchicalPathGraph::Block(int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= blockInfos_.size())
        throw IndexOutOfRangeError(fmt::format("There is no block {}.", index));
    return blockInfos_[static_cast<std::size_t>(index)];
}

// The blocked set is filled only in mode 1, so in mode 0 the terrain cost alone decides.
bool HierarchicalPathGraph::IsCellPassable(PackedCell cell) const {
    return rules_.MovementCost(cell) != TerrainMovementRules::Impassable && !staticBlockedCells_.contains(cell.Bits());
}

// Directed: the static blockers are looked up for the destination only. A mover standing on a
// blocked cell can thus still be led off it, as AreCellsConnected does.
bool HierarchicalPathGraph::CanMoveBetween(PackedCell from, PackedCell to) const {
    return rules_.MovementCost(to, from) != TerrainMovementRules::Impassable &&
           rules_.CanEnter(nullptr, to, 0, 0, nullptr, false) && !staticBlockedCells_.contains(to.Bits());
}

// Picks the group's cell nearest the centre of its bounding box, the earliest one on a tie. For
// (0,0), (0,1), (0,2), (1,2), (2,2) the centre (1,1) is not in the group; (0,1) and (1,2) are both
// 1 away, and the first listed wins. The result must be a cell of the group, since node cells are
// themselves looked up and measured between.
PackedCell HierarchicalPathGraph::RepresentativeCell(const std::vector<PackedCell>& cells, uint8_t layer) {
    if (cells.empty()) return PackedCell(0, 0, layer);
    int32_t minX = cells[0].X(), maxX = minX, minY = cells[0].Y(), maxY = minY;
    for (PackedCell c : cells) {
        minX = std::min(minX, c.X());
        maxX = std::max(maxX, c.X());
        minY = std::min(minY, c.Y());
        maxY = std::max(maxY, c.Y());
    }
    // Halving the span rather than the sum rounds towards the minimum for negative coordinates
    // too: -5 to -2 gives -4, where -7 / 2 would give -3.
    const int32_t cx = minX + (maxX - minX) / 2, cy = minY + (maxY - minY) / 2;
    PackedCell best = cells[0];
    int32_t bestDistance = INT32_MAX;
    for (PackedCell c : cells) {
        const int32_t dx = c.X() - cx, dy = c.Y() - cy, distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return PackedCell(best.X(), best.Y(), layer);
}

// Floods the block layer by layer: a search from the first ungrouped passable cell yields one
// group, and this repeats until none is left.
BlockInfo HierarchicalPathGraph::ComputeBlockInfo(int32_t x, int32_t y) const {
    BlockInfo info;
    info.SingleGroupOfLayer.resize(layerCount_);
    CustomCostFunction cost;
    // The search is given no entity and does not consult the blocked set itself, so the cost
    // function carries it in.
    if (mode_ == 1) cost = [this](PackedCell c) { return staticBlockedCells_.contains(c.Bits()) ? INT32_MAX : 0; };
    for (uint8_t layer : layerSlots_) {
        const CellRegion region = BlockRegion(PackedCell(x, y, layer));
        // Pending cells in row order; `taken` strikes the ones already grouped
        // (one flag a cell of the block, row by row).
        std::vector<PackedCell> pending;
        for (int32_t cy = y; cy < region.BottomRight().Y(); ++cy)
            for (int32_t cx = x; cx < region.BottomRight().X(); ++cx)
                if (IsCellPassable(PackedCell(cx, cy, layer))) pending.emplace_back(cx, cy, layer);
        const int32_t width = region.BottomRight().X() - x, height = region.BottomRight().Y() - y;
        std::vector<uint8_t> taken(static_cast<std::size_t>(width * height), 0);
        // A grouped cell outside the block's own cells of the layer (the
        // search keeps to them) is struck by its bits.
        std::set<int32_t> takenElsewhere;
        // True only when the cell is struck for the first time, so that a cell reached by two
        // searches lowers `remaining` once.
        const auto take = [&](PackedCell c) {
            if (c.Layer() != layer || c.X() < x || c.X() >= x + width || c.Y() < y || c.Y() >= y + height)
                return takenElsewhere.insert(c.Bits()).second;
            return std::exchange(taken[static_cast<std::size_t>((c.Y() - y) * width + (c.X() - x))], uint8_t{1}) == 0;
        };
        const auto isTaken = [&](PackedCell c) {
            return taken[static_cast<std::size_t>((c.Y() - y) * width + (c.X() - x))] != 0;
        };
        std::size_t remaining = pending.size(), next = 0;
        bool several = false;
        while (remaining > 0) {
            while (isTaken(pending[next])) ++next;
            const PackedCell s = pending[next];
            PathSearch search(
                std::make_unique<AreaPathGraph>(rules_, nullptr, 0, cost, nullptr, PathSearchFlags{}, region),
                PathSearch::MakeOctileHeuristic(rules_, s), 100, [s](PackedCell c) { return c == s; });
            PathSearch::AddStartCells(rules_, nullptr, {s}, 0, cost, nullptr, false, search);
            std::vector<PackedCell> group = search.ExpandAll();
            // Without this an empty group would strike nothing, and the loop would start from the
            // same cell forever.
            if (group.empty()) group.push_back(s); // a start refused by the cost function still forms its own group
            const PackedCell node = RepresentativeCell(group, layer);
            for (PackedCell c : group)
                if (take(c)) --remaining;
            // Whether the layer has one group is known after the first search: if that leaves
            // cells over, `several` stays set for all later groups. With groups of 60 and 40
            // cells, the second leaves 0 but must still go into the cell map, not into the single
            // slot.
            if (several || remaining > 0) {
                several = true;
                for (PackedCell c : group) info.GroupOfCell[c.Bits()] = node;
            } else {
                info.SingleGroupOfLayer[layer] = node;
            }
        }
    }
    return info;
}

// A single group does not record its cells, so there an impassable cell gets the group's node too
// unless `checked` is set. With several groups the map lists only grouped cells and the flag makes
// no difference. The cell must lie inside the bounds.
std::optional<PackedCell> HierarchicalPathGraph::NodeOf(PackedCell cell, bool checked) const {
    const BlockInfo& info = Block(BlockIndex(cell));
    if (cell.Layer() >= info.SingleGroupOfLayer.size())
        throw IndexOutOfRangeError(fmt::format("The graph has no layer {}.", cell.Layer()));
    if (const std::optional<PackedCell>& single = info.SingleGroupOfLayer[cell.Layer()]) {
        if (checked && !IsCellPassable(cell)) return std::nullopt;
        return single;
    }
    auto it = info.GroupOfCell.find(cell.Bits());
    if (it == info.GroupOfCell.end()) return std::nullopt;
    return it->second;
}

// Walks the four edges of the block and collects each pair of nodes joined by at least one
// crossing. Only steps out of this block are made; the way back comes from the neighbour's own
// call.
std::vector<std::pair<PackedCell, std::vector<PathStep>>> HierarchicalPathGraph::BuildBlockNodes(int32_t x,
                                                                                                 int32_t y) const {
    std::vector<std::pair<PackedCell, PackedCell>> pairs;
    std::set<std::pair<int32_t, int32_t>> seen;
    auto connect = [&](PackedCell r, PackedCell t) {
        if (!CanMoveBetween(r, t)) return;
        const auto from = NodeOf(r, false), to = NodeOf(t, false);
        if (!from || !to) return;
        if (seen.emplace(from->Bits(), to->Bits()).second) pairs.emplace_back(*from, *to);
    };
    auto scan = [&](PackedCell start, CellOffset along, CellOffset d) {
        for (int32_t i = 0; i < BlockSize; ++i) {
            const PackedCell r = start + CellOffset(along.X * i, along.Y * i);
            if (!IsCellPassable(r)) continue;
            const PackedCell u = r + d;
            // The three cells across the edge, both diagonals included: from (5,0) going up these
            // are (6,-1), (5,-1) and (4,-1). At a corner a diagonal reaches the block that touches
            // only there.
            connect(r, u + CellOffset(-d.Y, -d.X));
            connect(r, u);
            connect(r, u + CellOffset(d.Y, d.X));
        }
    };
    const TerrainMovementRulesConfig& config = rules_.Config();
    for (uint8_t layer : layerSlots_) {
        scan(PackedCell(x, y, layer), {1, 0}, {0, -1});
        scan(PackedCell(x, y, layer), {0, 1}, {-1, 0});
        scan(PackedCell(x, y + BlockSize - 1, layer), {1, 0}, {0, 1});
        scan(PackedCell(x + BlockSize - 1, y, layer), {0, 1}, {1, 0});
        // Up from the ground to each layer at its entry cost, down from a
        // layer to the ground at its exit cost.
        for (uint8_t other : layerSlots_) {
            if (other == layer) continue;
            for (int32_t cy = y; cy < y + BlockSize; ++cy)
                for (int32_t cx = x; cx < x + BlockSize; ++cx) {
                    const PackedCell r(cx, cy, layer);
                    if (!IsCellPassable(r)) continue;
                    // Layers meet only through the ground. From a raised layer the target is the
                    // ground cell whatever `other` is; the repeats are dropped by `seen`.
                    const PackedCell t(cx, cy, layer == 0 ? other : uint8_t{0});
                    const int16_t stepCost =
                        layer == 0 ? rules_.LayerOf(t).EntryCost(config, t) : rules_.LayerOf(r).ExitCost(config, t);
                    if (stepCost != CustomMovementLayer::NoPassage) connect(r, t);
                }
        }
    }

    std::vector<std::pair<PackedCell, std::vector<PathStep>>> result;
    for (const auto& [from, to] : pairs) {
        auto it = std::find_if(result.begin(), result.end(), [&from = from](const auto& e) { return e.first == from; });
        if (it == result.end()) {
            result.emplace_back(from, std::vector<PathStep>());
            it = result.end() - 1;
        }
        // The step's cost is an estimate between the two representative cells, not the length of a
        // path through the blocks. A node without any crossing does not appear in the result.
        it->second.emplace_back(to, estimator_(from, to));
    }
    return result;
}

// Replaces the block's nodes and renews those around it. The old groups must be passed in, because
// their representative cells, the keys of the table, may have changed.
void HierarchicalPathGraph::RebuildBlock(int32_t x, int32_t y, const BlockInfo& old) {
    for (PackedCell node : old.Nodes()) nodes_.erase(node.Bits());
    for (auto& [node, connections] : BuildBlockNodes(x, y)) nodes_[node.Bits()] = std::move(connections);
    // Neighbours still hold steps to the nodes just erased, so their steps are built anew. Their
    // groups stay as they are.
    for (CellOffset d : CellOffset::Directions) {
        const PackedCell n(x + BlockSize * d.X, y + BlockSize * d.Y);
        if (!bounds_.Contains(n)) continue;
        // Starts as all nodes of the neighbour; those that got steps are struck off. What remains
        // has lost its last crossing, and its outdated entry is erased.
        std::vector<PackedCell> left = Block(BlockIndex(n)).Nodes();
        for (auto& [node, connections] : BuildBlockNodes(n.X(), n.Y())) {
            nodes_[node.Bits()] = std::move(connections);
            left.erase(std::remove(left.begin(), left.end(), node), left.end());
        }
        for (PackedCell node : left) nodes_.erase(node.Bits());
    }
}

void HierarchicalPathGraph::RefreshDirtyBlocks() {
    if (dirtyBlocks_.empty()) return;
    // Holders of results derived from the graph compare this number: a route tree of CoarseRoutes
    // built under an older one is no longer used.
    ++revision_;
    // Emptied domains are the sign for UpdateDomains to flood again.
    domains_.clear();
    for (int32_t g : dirtyBlocks_) {
        // A copy, since the entry is overwritten before RebuildBlock needs the old nodes. If two
        // neighbours are dirty, the first is linked to the second's old groups for a moment; the
        // second's own turn rebuilds the first's steps as well.
        const BlockInfo old = blockInfos_[static_cast<std::size_t>(g)];
        const PackedCell topLeft = BlockTopLeft(g);
        blockInfos_[static_cast<std::size_t>(g)] = ComputeBlockInfo(topLeft.X(), topLeft.Y());
        RebuildBlock(topLeft.X(), topLeft.Y(), old);
    }
    for (int32_t g : dirtyBlocks_) dirtyFlags_[static_cast<std::size_t>(g)] = 0;
    dirtyBlocks_.clear();
}

// Nodes without steps have no entry in the table and share one empty list.
const std::vector<PathStep>& HierarchicalPathGraph::NodeConnections(PackedCell node) const {
    static const std::vector<PathStep> none;
    auto it = nodes_.find(node.Bits());
    return it == nodes_.end() ? none : it->second;
}

// Numbers the connected parts of the graph from 0: with A and B joined and C apart, A and B get 0
// and C gets 1. The refresh has to come first, as it is what clears outdated domains.
void HierarchicalPathGraph::UpdateDomains() {
    RefreshDirtyBlocks();
    if (!domains_.empty()) return;
    std::vector<PackedCell> remaining;
    for (const BlockInfo& info : blockInfos_)
        for (PackedCell node : info.Nodes()) remaining.push_back(node);
    int32_t d = 0;
    for (PackedCell s : remaining) {
        if (domains_.contains(s.Bits())) continue;
        auto search = PathSearch::SearchAbstractGraph(
            [this](PackedCell n, std::vector<PathStep>& steps) { steps = NodeConnections(n); }, rules_, s, s,
            nodes_.size() / 8);
        // A node reached again from a later start keeps its first number, as emplace does not
        // overwrite.
        for (PackedCell node : search.ExpandAll()) domains_.emplace(node.Bits(), d);
        ++d;
    }
}

// Valid only after UpdateDomains, and only for a node, not for any cell of its group.
int32_t HierarchicalPathGraph::DomainOf(PackedCell node) const {
    auto it = domains_.find(node.Bits());
    if (it == domains_.end()) throw KeyNotFoundError(fmt::format("Node {},{} has no domain.", node.X(), node.Y()));
    return it->second;
}

// The two ends are not treated alike: b must have a node, while a may be a cell the graph left
// out, such as one blocked by its own occupant. Then one step to a neighbour in b's domain is
// enough.
bool HierarchicalPathGraph::AreCellsConnected(PackedCell a, PackedCell b) {
    if (IsUnused() || !rules_.Map().Contains(a) || !rules_.Map().Contains(b)) return false;
    UpdateDomains();
    const auto nb = NodeOf(b, true);
    if (!nb) return false;
    const int32_t db = DomainOf(*nb);
    // When a has a node its domain settles the answer, and no neighbour is tried.
    if (const auto na = NodeOf(a, true)) return DomainOf(*na) == db;
    for (CellOffset d : CellOffset::Directions) {
        const PackedCell n = a + d;
        if (!rules_.Map().Contains(n) || !CanMoveBetween(a, n)) continue;
        if (const auto nn = NodeOf(n, true); nn && DomainOf(*nn) == db) return true;
    }
    return false;
}

// Brings both tables up to date and hands out pointers to them, not copies: a later refresh
// changes what they show. An unused graph gives two nulls.
std::pair<const HierarchicalPathGraph::NodeTable*, const HierarchicalPathGraph::DomainTable*>
HierarchicalPathGraph::SnapshotGraph() {
    if (IsUnused()) return {nullptr, nullptr};
    UpdateDomains();
    return {&nodes_, &domains_};
}

// Only notes the block; the flag keeps it in the list once however many of its cells change before
// the next refresh. Layers share the block's index, so a change on one renews them all.
void HierarchicalPathGraph::MarkDirty(PackedCell cell) {
    if (!bounds_.Contains(cell)) return;
    const int32_t index = BlockIndex(cell);
    if (dirtyFlags_[static_cast<std::size_t>(index)] != 0) return;
    dirtyFlags_[static_cast<std::size_t>(index)] = 1;
    dirtyBlocks_.push_back(index);
}

// A change between two passable costs alters neither groups nor crossings, so only a cell that
// opens or closes counts.
void HierarchicalPathGraph::OnCellCostChanged(PackedCell cell, int16_t oldCost, int16_t newCost) {
    if ((oldCost == TerrainMovementRules::Impassable) != (newCost == TerrainMovementRules::Impassable)) MarkDirty(cell);
}

// No old and new values are given to compare here, so every reported change marks the block.
void HierarchicalPathGraph::OnMapCellChanged(PackedCell cell) { MarkDirty(cell); }

void HierarchicalPathGraph::OnOccupancyChanged(PackedCell cell) {
    const bool blocked = CellIsStaticallyBlocked(cell);
    // Insert and erase tell whether the set changed. A second blocker arriving on a blocked cell
    // changes nothing and costs no rebuild.
    const bool changed =
        blocked ? staticBlockedCells_.insert(cell.Bits()).second : staticBlockedCells_.erase(cell.Bits()) > 0;
    if (changed) MarkDirty(cell);
}

bool HierarchicalPathGraph::IsStaticBlocker(const CellOccupant& o) const {
    if (o.ActiveGroundMover) return false;
    if (occupancy_.TemporaryBlockersEnabled() && o.TemporaryBlocker) return false;
    // The graph knows no owner. An occupant that even one participant has cleared is left out,
    // since counting it would cut that participant off from a way open to it.
    if (o.HasClearance && o.ClearedBy != occupancy_.EmptyParticipantsMask()) return false;
    return true;
}

// On shared cells one free slot is enough to keep the cell open, whatever the occupant; otherwise
// it blocks unless it can be passed on this very cell.
bool HierarchicalPathGraph::BlocksCell(const CellOccupant& o, PackedCell cell) const {
    if (rules_.Config().SharesCells && occupancy_.HasFreeSlot(cell)) return false;
    return !o.PassableHere;
}

bool HierarchicalPathGraph::CellIsStaticallyBlocked(PackedCell cell) const {
    // Asked at every change of a cell's occupants: walked in place, without
    // a list of them, and past the active movers, which are never static
    // blockers.
    return occupancy_.AnyOccupantButActiveMoversWhere(
        cell, 0, [this, cell](const CellOccupant& o) { return IsStaticBlocker(o) && BlocksCell(o, cell); });
}

} // namespace Veltor::Common
