// 100 idle gatherers on a 256 x 256 map with patches of ore, searching at
// the seeker's staggered pace (a tenth of them each tick, by their IDs):
// one tick's searches, against a breadth-first search over the passable
// cells from each of the same gatherers to its nearest resource cell (the
// plainest search that finds a reachable resource). The figure that
// matters is our time a tick against the 40 ms step of a match.

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceSeeker.h"

#include "Veltor.Mods.Yarv2/Idle/IdleWorld.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Yarv2ResourceSeekBench {

using namespace Veltor;
using namespace Veltor::Yarv2;

constexpr int32_t Edge = 256;
constexpr int32_t Gatherers = 100;
constexpr int32_t Spread = 10;

struct SeekScene {
    SeekScene() : t(Edge) {
        // Sixteen patches of 5 x 5 ore, away from the gatherers' rows.
        for (int32_t p = 0; p < 16; ++p) {
            const int32_t px = 20 + (p % 4) * 60;
            const int32_t py = 30 + (p / 4) * 60;
            for (int32_t dx = 0; dx < 5; ++dx)
                for (int32_t dy = 0; dy < 5; ++dy) t.Lay(PackedCell(px + dx, py + dy));
        }
        for (int32_t g = 0; g < Gatherers; ++g)
            gatherers.push_back(t.Seeker(PackedCell(5 + (g * 37) % 240, 8 + (g % 5) * 55)));
    }
    // The gatherers whose turn it is on the tick.
    std::vector<SimEntity*> Turn(int64_t tick) const {
        std::vector<SimEntity*> due;
        for (SimEntity* g : gatherers)
            if (static_cast<int64_t>(g->ID() % Spread) == tick % Spread) due.push_back(g);
        return due;
    }

    Yarv2::Testing::IdleWorld t;
    std::vector<SimEntity*> gatherers;
};

void BM_SeekerTick(benchmark::State& state) {
    SeekScene scene;
    int64_t tick = 0;
    int64_t found = 0;
    for (auto _ : state) {
        for (SimEntity* g : scene.Turn(tick++))
            if (g->Get<ResourceSeeker>().FindCell(*g).has_value()) ++found;
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SeekerTick)->Name("ResourceSeekTick/Ours")->Unit(benchmark::kMillisecond);

void BM_BreadthFirstTick(benchmark::State& state) {
    SeekScene scene;
    const GridMap& map = *scene.t.World().Map();
    std::vector<uint8_t> resource(Edge * Edge, 0);
    for (const auto& [bits, kind] : scene.t.Field().cells) {
        const PackedCell cell(bits);
        resource[static_cast<std::size_t>(cell.Y()) * Edge + cell.X()] = 1;
    }
    int64_t tick = 0;
    int64_t found = 0;
    std::vector<uint8_t> seen(Edge * Edge);
    std::deque<int32_t> open;
    for (auto _ : state) {
        for (SimEntity* g : scene.Turn(tick++)) {
            std::fill(seen.begin(), seen.end(), 0);
            open.clear();
            const PackedCell start = g->Location();
            open.push_back(start.Y() * Edge + start.X());
            seen[static_cast<std::size_t>(open.front())] = 1;
            while (!open.empty()) {
                const int32_t at = open.front();
                open.pop_front();
                if (resource[static_cast<std::size_t>(at)] != 0) {
                    ++found;
                    break;
                }
                const int32_t x = at % Edge, y = at / Edge;
                const int32_t next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
                for (const auto& n : next) {
                    if (!map.Contains(PackedCell(n[0], n[1]))) continue;
                    const int32_t i = n[1] * Edge + n[0];
                    if (seen[static_cast<std::size_t>(i)] != 0) continue;
                    seen[static_cast<std::size_t>(i)] = 1;
                    open.push_back(i);
                }
            }
        }
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BreadthFirstTick)->Name("ResourceSeekTick/Reference")->Unit(benchmark::kMillisecond);

} // namespace Yarv2ResourceSeekBench
