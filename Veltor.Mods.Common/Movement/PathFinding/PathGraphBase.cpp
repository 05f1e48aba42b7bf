/*
 * Turns one cell of a ground path search into costed steps to the cells that may follow it. The
 * fill calls meet in Fill, which picks a neighbour list by the direction of arrival, prices those
 * cells by grid entry or one by one, and then adds the steps between ground and layers. Both ways
 * of pricing must give the same steps at the same costs, so a change to the cost rules has to
 * reach both. The search must store a cell's record before FillConnections expands it, since the
 * arrival direction is read from there.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/PathGraphBase.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Layers/CustomMovementLayer.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include <cstdlib>

namespace Veltor::Common {

namespace {
using Table = std::array<std::vector<CellOffset>, 9>;

// Slots follow dy * 3 + dx + 4: an arrival by (1, 0) uses slot 5, whose three offsets all have X
// 1. An offset left out leads back to the previous cell or to a direct neighbour of it.
Table BuildPruned() {
    Table t;
    t[0] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {-1, 1}};
    t[1] = {{-1, -1}, {0, -1}, {1, -1}};
    t[2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}};
    t[3] = {{-1, -1}, {-1, 0}, {-1, 1}};
    t[4] = {CellOffset::Directions.begin(), CellOffset::Directions.end()};
    t[5] = {{1, -1}, {1, 0}, {1, 1}};
    t[6] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    t[7] = {{-1, 1}, {0, 1}, {1, 1}};
    t[8] = {{1, -1}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    return t;
}

// Pruning relies on the previous cell reaching the side cells itself, which a height step can
// prevent: from height 0 a side cell at 2 is closed, but from this cell at height 1 it is open. So
// the sides stay in, and slot 5 drops just (-1, 0).
Table BuildHeightChange() {
    Table t;
    for (int32_t index = 0; index < 9; ++index) {
        const CellOffset back(-(index % 3 - 1), -(index / 3 - 1));
        for (CellOffset d : CellOffset::Directions)
            if (index == 4 || d != back) t[static_cast<std::size_t>(index)].push_back(d);
    }
    return t;
}
} // namespace

const Table& PathGraphBase::PrunedNeighbours() {
    static const Table table = BuildPruned();
    return table;
}

const Table& PathGraphBase::HeightChangeNeighbours() {
    static const Table table = BuildHeightChange();
    return table;
}

PathGraphBase::PathGraphBase(TerrainMovementRules& rules, const MoverIdentity* entity, int32_t checkLevel,
                             CustomCostFunction customCost, const SimEntity* ignoredEntity, PathSearchFlags flags)
    : rules_(&rules), entity_(entity), customCost_(std::move(customCost)), ignoredEntity_(ignoredEntity),
      checkLevel_(checkLevel), laneBias_(flags.LaneBias), searchesBackward_(flags.SearchesBackward),
      mapHasHeights_(rules.Map().HasHeights()) {
    // Counted once for the graph's life. At 0 AddLayerSteps returns without looking at the layers,
    // so a layer enabled after this point would go unnoticed by such a graph.
    for (const CustomMovementLayer* layer : rules.CustomLayers())
        if (layer != nullptr && layer->IsEnabledFor(rules.Config())) ++enabledLayerCount_;
}

// A graph limited to an area overrides this. Unless it also sets everyCellValid_ or the valid
// area, InsideGroundGrid answers no and Fill asks here for each neighbour.
bool PathGraphBase::IsValidCell(PackedCell) const { return true; }

// The yes-or-no test for layer steps: the movement cost serves just to tell whether the cell is
// closed, as the step is charged the layer's own cost.
bool PathGraphBase::CanEnterCell(PackedCell from, PackedCell to, const GoalPredicate& goal) const {
    if (rules_->MovementCost(to, from) != TerrainMovementRules::Impassable &&
        rules_->CanEnter(entity_, to, 0, checkLevel_, ignoredEntity_, false))
        return true;
    return searchesBackward_ && goal && goal(to);
}

int32_t PathGraphBase::CellCost(PackedCell from, PackedCell to, CellOffset direction, const GoalPredicate& goal) const {
    int32_t c = rules_->MovementCost(to, from);
    // At check level 0 every cell may be entered: the call is spared.
    if (c == TerrainMovementRules::Impassable ||
        (checkLevel_ != 0 && !rules_->CanEnter(entity_, to, 0, checkLevel_, ignoredEntity_, false)))
        return ClosedCellCost(to, direction, goal);
    return ApplyModifiers(to, direction, c);
}

// A closed cell has no usable terrain cost, so a goal entered this way starts from 0. Custom cost
// and lane bias still apply, and a custom cost of NoStep closes even a goal.
int32_t PathGraphBase::ClosedCellCost(PackedCell to, CellOffset direction, const GoalPredicate& goal) const {
    // A backward search starts from the goals, which it enters whatever
    // stands there.
    return searchesBackward_ && goal && goal(to) ? ApplyModifiers(to, direction, 0) : NoStep;
}

int32_t PathGraphBase::CostFromBase(PackedCell to, CellOffset direction, int32_t baseCost) const {
    return ApplyModifiers(to, direction, baseCost);
}

// The diagonal factor comes first so that it does not scale the additions: a straight cost of 100
// becomes 141 on a diagonal, and a custom cost of 10 then makes it 151, not 155.
int32_t PathGraphBase::ApplyModifiers(PackedCell to, CellOffset direction, int32_t c) const {
    // Costs are at most 0x7fff, so the product stays far inside 32 bits.
    if (direction.X * direction.Y != 0) c = c * DiagonalNumerator / DiagonalDenominator;
    if (customCost_) {
        const int32_t k = customCost_(to);
        // Must be tested before the sum: NoStep is INT32_MAX, and adding it to a positive cost
        // would wrap to a negative one.
        if (k == NoStep) return NoStep;
        c += k; // wraps (-fwrapv): sums are not guarded
    }
    if (!laneBias_) return c;
    // Going forward, a step down is charged 1 in odd columns and a step up 1 in even ones; rows do
    // the same for right and left. A backward search steps against the later travel, so the parity
    // flips: its step (0, 1) into column 4 is charged, just as the forward step (0, -1) into
    // column 4 is.
    const int32_t f = searchesBackward_ ? 1 : 0;
    const bool oddColumn = ((to.X() + f) & 1) != 0, oddRow = ((to.Y() + f) & 1) != 0;
    if ((oddColumn && direction.Y > 0) || (!oddColumn && direction.Y < 0)) ++c;
    if ((oddRow && direction.X > 0) || (!oddRow && direction.X < 0)) ++c;
    return c;
}

std::vector<PathStep> PathGraphBase::GetConnections(PackedCell cell, const GoalPredicate& goal) {
    std::vector<PathStep> result;
    FillConnections(cell, goal, result);
    return result;
}

void PathGraphBase::FillConnections(PackedCell cell, const GoalPredicate& goal, std::vector<PathStep>& result) {
    Fill(cell, Record(cell).Previous, goal, result, nullptr);
}

void PathGraphBase::FillSteps(PackedCell cell, PackedCell previous, const GoalPredicate& goal,
                              std::vector<PathStep>& steps, std::vector<SearchCellRecord>& records) {
    Fill(cell, previous, goal, steps, &records);
}

void PathGraphBase::Fill(PackedCell cell, PackedCell previous, const GoalPredicate& goal, std::vector<PathStep>& result,
                         std::vector<SearchCellRecord>* records) {
    result.clear();
    if (records != nullptr) records->clear();
    int32_t dx = cell.X() - previous.X(), dy = cell.Y() - previous.Y();
    // A step between layers keeps X and Y and so has no direction: the cell gets slot 4 with all
    // eight neighbours, like a start cell that names itself as previous.
    if (cell.Layer() != previous.Layer()) dx = dy = 0;
    const int32_t index = dy * 3 + dx + 4;
    // Each difference is checked by itself because the slot alone can hide a bad one: dx 3 with dy
    // -1 also gives 4.
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1)
        throw IndexOutOfRangeError("The cell was not reached from a neighbour.");
    const GridMap& map = rules_->Map();
    // Heights are looked up only after both cells are known to be on the map, and layer cells do
    // not count as a height change.
    const bool heightChanged = mapHasHeights_ && cell.Layer() == 0 && previous.Layer() == 0 && map.Contains(cell) &&
                               map.Contains(previous) && map.Heights()[cell] != map.Heights()[previous];
    const auto& list = (heightChanged ? HeightChangeNeighbours() : PrunedNeighbours())[static_cast<std::size_t>(index)];
    // Room for the layer steps too: one per enabled layer from the ground, one way down from a
    // layer.
    result.reserve(list.size() + (cell.Layer() == 0 ? static_cast<std::size_t>(enabledLayerCount_) : 1));
    if (cell.Layer() == 0 && InsideGroundGrid(cell)) {
        FillInside(cell, list, goal, result, records);
    } else {
        for (CellOffset offset : list) {
            const PackedCell n = cell + offset;
            // A closed cell is left out whatever it costs: asked first, it
            // spares the cost and may-enter tests of the cells behind the search.
            if (!everyCellValid_ && !IsValidCell(n)) continue;
            const SearchCellRecord record = Record(n);
            if (record.Status == SearchCellRecord::Closed) continue;
            const int32_t cost = CellCost(cell, n, offset, goal);
            if (cost == NoStep) continue;
            result.emplace_back(n, cost);
            if (records != nullptr) records->push_back(record);
        }
    }
    AddLayerSteps(cell, goal, result);
    // AddLayerSteps appends steps without records, so the missing ones are read here; afterwards
    // records[i] again belongs to result[i].
    if (records != nullptr)
        while (records->size() < result.size()) records->push_back(Record(result[records->size()].Destination));
}

bool PathGraphBase::InsideGroundGrid(PackedCell cell) {
    if (groundGrid_ < 0) {
        // Once a graph: whether its ground records, costs (and heights) are
        // laid out alike over a rectangular map's grid.
        const GridMap& map = rules_->Map();
        const Int2Pair size = rules_->GroundGridSize();
        // The answer is kept, so a derived graph must have set groundRecords_ and everyCellValid_
        // or its valid area before the first expansion. Equal widths and heights are what let one
        // index serve records, costs and heights alike.
        groundGrid_ = groundRecords_ != nullptr && (everyCellValid_ || hasValidArea_) && map.IsRectangular() &&
                              groundRecords_->GridType() == 0 && rules_->HasGroundGrid() && size.X > 0 &&
                              groundRecords_->Width() == size.X && groundRecords_->Height() == size.Y &&
                              (!mapHasHeights_ || map.Heights().Size() == size)
                          ? 1
                          : 0;
        groundWidth_ = size.X;
        groundHeight_ = size.Y;
    }
    if (groundGrid_ == 0) return false;
    // The cell and its eight neighbours lie on the map: inside the bounds
    // (without heights) or the inner bounds (with them), and inside the grid.
    const GridMap& map = rules_->Map();
    const IntRect& bounds = mapHasHeights_ ? map.InnerBounds() : map.Bounds();
    const int32_t x = cell.X(), y = cell.Y();
    // The area must hold the neighbours as well, and Right and Bottom are exclusive: with Left 10
    // and Right 20 the cell's column has to be 11 to 18. Cells on the rim take the slower way,
    // which asks IsValidCell.
    if (hasValidArea_ &&
        (x <= validArea_.Left || x + 1 >= validArea_.Right || y <= validArea_.Top || y + 1 >= validArea_.Bottom))
        return false;
    return x > bounds.X && x > 0 && x + 1 < bounds.Right() && x + 1 < groundWidth_ && y > bounds.Y && y > 0 &&
           y + 1 < bounds.Bottom() && y + 1 < groundHeight_;
}

void PathGraphBase::FillInside(PackedCell cell, const std::vector<CellOffset>& offsets, const GoalPredicate& goal,
                               std::vector<PathStep>& result, std::vector<SearchCellRecord>* records) {
    // The cell's neighbours are read by their entries in the grids, the
    // search's records, the costs and the heights all alike. A neighbour
    // whose plain cost does not decide the step goes through CellCost.
    const int32_t width = groundWidth_;
    const auto at = static_cast<uint32_t>(cell.Y() * width + cell.X());
    const uint8_t* heights = mapHasHeights_ ? rules_->Map().Heights().Entries().data() : nullptr;
    const bool occupantsCount = checkLevel_ != 0;
    for (CellOffset offset : offsets) {
        // With width 128, cell (5, 3) is entry 389 and offset (-1, 1) adds 127, giving 516, which
        // is (4, 4). A negative sum wraps in the cast and again in the addition, so (0, -1)
        // correctly gives 261. No bounds are tested here: InsideGroundGrid must have said yes.
        const uint32_t index = at + static_cast<uint32_t>(offset.Y * width + offset.X);
        const SearchCellRecord record = groundRecords_->AtIndex(index);
        if (record.Status == SearchCellRecord::Closed) continue;
        const PackedCell n = cell + offset;
        int32_t cost = rules_->PlainGroundCost(index, occupantsCount);
        if (rules_->PlainTerrainCost(index) == TerrainMovementRules::Impassable ||
            (heights != nullptr && std::abs(int32_t{heights[index]} - int32_t{heights[at]}) > 1)) {
            // What CellCost answers for a cell the movement cost closes (its
            // test of the terrain and the height step is this one), without
            // working the cost out again.
            cost = ClosedCellCost(n, offset, goal);
        } else {
            // The terrain and height tests have passed, so Impassable here is not yet a refusal:
            // CellCost settles it by asking CanEnter with the entity and the ignored entity.
            cost = cost == TerrainMovementRules::Impassable ? CellCost(cell, n, offset, goal)
                                                            : ApplyModifiers(n, offset, cost);
        }
        if (cost == NoStep) continue;
        result.emplace_back(n, cost);
        if (records != nullptr) records->push_back(record);
    }
}

void PathGraphBase::AddLayerSteps(PackedCell cell, const GoalPredicate& goal, std::vector<PathStep>& result) const {
    const TerrainMovementRulesConfig& config = rules_->Config();
    if (cell.Layer() == 0) {
        if (enabledLayerCount_ == 0) return;
        for (const CustomMovementLayer* layer : rules_->CustomLayers()) {
            if (layer == nullptr || !layer->IsEnabledFor(config)) continue;
            const PackedCell n(cell.X(), cell.Y(), layer->LayerByte());
            if (!IsValidCell(n)) continue;
            // Entry needs the layer's passage, the class's may-enter test and an open record; a
            // failure skips this layer and the next is still tried.
            const int16_t cost = layer->EntryCost(config, n);
            if (cost == CustomMovementLayer::NoPassage || !CanEnterCell(cell, n, goal) ||
                Record(n).Status == SearchCellRecord::Closed)
                continue;
            result.emplace_back(n, cost);
        }
        return;
    }
    // A layer cell leads only down to the ground, never to another layer.
    const PackedCell ground(cell.X(), cell.Y());
    if (!IsValidCell(ground)) return;
    // The cost of leaving is asked of the layer the cell lies on, while the may-enter test is made
    // for the ground cell below.
    const int16_t cost = rules_->LayerOf(cell).ExitCost(config, ground);
    if (cost == CustomMovementLayer::NoPassage || !CanEnterCell(cell, ground, goal) ||
        Record(ground).Status == SearchCellRecord::Closed)
        return;
    result.emplace_back(ground, cost);
}

} // namespace Veltor::Common
