// 500 ground units on an open 64 x 64 map, each walking laps of an octagon
// of cells (a 45-degree turn at every cell, so every cell after the first is
// driven as an arc), three units per octagon; one iteration is 200 world
// ticks. The reference is the floor: a plain loop that moves 500 points
// along the same boundary-to-boundary segments at the same speed by integer
// interpolation, with none of the decisions, occupancy and notifications.

#include "Veltor.Mods.Common/Movement/Cells/CellCentres.h"
#include "Veltor.Mods.Common/Movement/Ground/CellStepHalf.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"

#include "Veltor.Mods.Common/Movement/GroundTestWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace GroundCurvedMoveBench {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int32_t Size = 64;
constexpr int32_t UnitCount = 500;
constexpr int32_t Ticks = 200;
constexpr int32_t Speed = 64;
constexpr int32_t Laps = 3;

// The octagon in the 4 x 4 box at (bx, by), in walking order.
std::vector<PackedCell> Ring(int32_t bx, int32_t by) {
    return {PackedCell(bx + 1, by),     PackedCell(bx + 2, by),     PackedCell(bx + 3, by + 1),
            PackedCell(bx + 3, by + 2), PackedCell(bx + 2, by + 3), PackedCell(bx + 1, by + 3),
            PackedCell(bx, by + 2),     PackedCell(bx, by + 1)};
}

// Where each unit starts and the cells it walks, in order.
struct Walk {
    PackedCell start;
    std::vector<PackedCell> cells;
};

std::vector<Walk> Walks() {
    std::vector<Walk> walks;
    // The map's last row and column are outside its bounds.
    for (int32_t by = 0; by + 4 < Size && static_cast<int32_t>(walks.size()) < UnitCount; by += 4)
        for (int32_t bx = 0; bx + 4 < Size && static_cast<int32_t>(walks.size()) < UnitCount; bx += 4) {
            const std::vector<PackedCell> ring = Ring(bx, by);
            for (int32_t first : {0, 3, 6}) {
                Walk walk{ring[first], {}};
                for (int32_t i = 1; i <= Laps * 8; ++i) walk.cells.push_back(ring[(first + i) % 8]);
                walks.push_back(std::move(walk));
            }
        }
    walks.resize(UnitCount);
    return walks;
}

void GroundCurvedMoves(benchmark::State& state) {
    const std::vector<Walk> walks = Walks();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<Common::Testing::GroundTestWorld>(Size, [](int32_t, int32_t) { return true; });
        world->moverConfig.Speed = Speed;
        for (const Walk& walk : walks) {
            SimEntity* unit = world->AddUnit(world->owners[0], walk.start);
            GroundMover& mover = *GroundMover::Of(*unit);
            mover.SetFacing(world->world->Map()->FacingBetweenCells(walk.start, walk.cells[0], TurnAngle(0)));
            std::vector<PackedCell> path(walk.cells.rbegin(), walk.cells.rend());
            unit->QueueAction(false, mover.MoveAlongPath([path](int32_t) { return std::make_pair(false, path); }));
        }
        state.ResumeTiming();
        for (int32_t tick = 0; tick < Ticks; ++tick) world->world->Tick();
        state.PauseTiming();
        // Every unit must still be under way round its octagon, on an arc.
        int32_t curving = 0;
        for (const auto& unit : world->units) {
            const std::shared_ptr<EntityAction> move = unit->CurrentAction();
            const auto* half = move == nullptr ? nullptr : dynamic_cast<const CellStepHalf*>(move->ChildAction().get());
            curving += half != nullptr && half->Curved();
        }
        world.reset();
        if (curving != UnitCount) {
            state.SkipWithError("a unit is not driving an arc");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * UnitCount * Ticks);
}
BENCHMARK(GroundCurvedMoves)->Name("GroundCurvedMoves/Ours")->Unit(benchmark::kMillisecond);

void InterpolatedSegments(benchmark::State& state) {
    const std::vector<Walk> walks = Walks();
    Common::Testing::GroundTestWorld world(Size, [](int32_t, int32_t) { return true; });
    // Each walk's points: its start, then the boundaries between its cells.
    std::vector<std::vector<Int3Position>> points;
    for (const Walk& walk : walks) {
        std::vector<Int3Position> p{world.world->Map()->CellCentre(walk.start)};
        PackedCell previous = walk.start;
        for (PackedCell cell : walk.cells) {
            p.push_back(CellsMidpoint(*world.world, previous, cell));
            previous = cell;
        }
        points.push_back(std::move(p));
    }
    std::vector<Int3Position> positions(points.size());
    for (auto _ : state) {
        for (std::size_t u = 0; u < points.size(); ++u) {
            const std::vector<Int3Position>& p = points[u];
            std::size_t segment = 0;
            int32_t progress = 0;
            int32_t length = (p[1] - p[0]).Length();
            for (int32_t tick = 0; tick < Ticks; ++tick) {
                progress += Speed;
                while (progress >= length && segment + 2 < p.size()) {
                    progress -= length;
                    ++segment;
                    length = (p[segment + 1] - p[segment]).Length();
                }
                positions[u] = Int3Position::Lerp(p[segment], p[segment + 1], progress, length);
                benchmark::DoNotOptimize(positions[u]);
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * UnitCount * Ticks);
}
BENCHMARK(InterpolatedSegments)->Name("GroundCurvedMoves/Reference")->Unit(benchmark::kMillisecond);

} // namespace GroundCurvedMoveBench
