// Ground units of one participant on a seeded map with obstacles (a tenth
// of the cells impassable), 256 x 256 and 512 x 512, each walking to random
// destinations: a unit that has come to rest gets a new move at once, so
// paths are searched, blocked and searched again all the time. The world is
// the rules' own: the world's cell map, a movement class and the path
// finder on the world entity, units made of a ground mover from their
// descriptor, moves by the ground move action. One iteration is one world
// tick, after a warm-up that gives every unit its first path and lets the
// first blocked ones wait out their wait.
//
// The reference runs the same units on the same map in plain arrays: one
// unit a cell, a step of 1024 (1448 diagonally) at the same speed, a plain
// A* with the same costs for every move, and a search around the blocker
// after the same wait. Both report the heap their world holds after the
// measured ticks (heap_mib, and heap_bytes_per_unit over its units).
//
// MassMoveOrder orders every unit, standing on the same maps, to the
// map's centre at once, as a selection of all of them would be (the move
// command's range of eight cells): the time is the order's tick (also the
// counter OrderTickMs), and next_200_ticks_ms the mean of the 200 ticks
// after it, each on the benchmark thread's processor clock.
// LastUnitMovingTick counts the ticks after the order's own by which every
// ordered unit has left its cell at least once or ended its move
// (MaxTicksAfterOrder when some never do). The reference searches every
// unit's path with the plain A* in the order's tick and then drives them.

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMapConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderServiceConfig.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include "Veltor.Mods.Common/Movement/CellMapFixtures.h"
#include "Veltor.Mods.Common/Movement/GroundTestWorld.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <malloc.h>
#include <ctime>
#include <memory>
#include <queue>
#include <type_traits>
#include <vector>

namespace GroundMoveBench {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int32_t Speed = 128;
constexpr int32_t WaitTicks = 40;
constexpr int32_t WarmUpTicks = 60;
constexpr int32_t MeasuredTicks = 50;

// The open cells of the map of the size: the same on both sides.
std::vector<bool> OpenCells(int32_t size) {
    std::vector<bool> open(static_cast<std::size_t>(size * size));
    MtRandom terrain(1234);
    for (std::size_t i = 0; i < open.size(); ++i) open[i] = terrain.Next(100) >= 10;
    return open;
}

struct MovingUnits {
    // wander: a unit that has come to rest gets a new random move.
    MovingUnits(int32_t size, int32_t count, bool wander = true)
        : size(size), open(OpenCells(size)), random(4242), wander(wander) {
        auto rulesConfig = std::make_shared<TerrainMovementRulesConfig>();
        rulesConfig->Name = "wheeled";
        rulesConfig->WaitTicks = WaitTicks;
        rulesConfig->TerrainCosts.Add("Clear", TerrainCostEntry{100, 100});
        auto worldDescriptor =
            EntityDescriptor::FromConfigs("world", {std::make_shared<WorldCellMapConfig>(), rulesConfig,
                                                    std::make_shared<PathFinderServiceConfig>()});
        auto moverConfig = std::make_shared<GroundMoverConfig>();
        moverConfig->MovementClass = "wheeled";
        moverConfig->Speed = Speed;
        moverConfig->TurnsWhileMoving = true;
        auto unitDescriptor = EntityDescriptor::FromConfigs("unit", {moverConfig});
        ::Veltor::Testing::CellData data;
        data.tileOf = [this](int32_t u, int32_t v) {
            return TerrainTileRef(open[static_cast<std::size_t>(v * this->size + u)] ? 1 : 2, 0);
        };
        world = std::make_unique<Common::Testing::CellMapWorld>(
            size, size, worldDescriptor, data, std::vector<std::shared_ptr<EntityDescriptor>>{unitDescriptor});
        SimulationWorld& w = *world->world;
        owners = Common::Testing::AddTwoHostileParticipants(w);
        w.LoadComplete();
        rules = w.WorldEntity()->GetOrDefault<TerrainMovementRules>();
        while (static_cast<int32_t>(units.size()) < count) {
            const PackedCell cell = RandomCell();
            if (!rules->CanEnter(nullptr, cell, 0, 3, nullptr, false)) continue;
            TypeIndexedSet inits;
            inits.Add(std::make_shared<LocationInit>(cell));
            inits.Add(std::make_shared<OwnerInit>(*owners[0]));
            units.push_back(w.CreateEntityInWorld("unit", inits));
        }
        // The warm-up's moves without the search budget, so that the
        // measured ticks are those of units under way, not of a queue of
        // first searches being worked off: all first moves at once, and the
        // next moves of the units whose first destination was an obstacle
        // (about a tenth of them give up at once), which would otherwise
        // queue into the measured ticks.
        PathRequestQueue& requests = w.WorldEntity()->GetOrDefault<PathFinderService>()->Requests();
        const int64_t budget = requests.BudgetPerTick();
        if (wander) requests.SetBudgetPerTick(INT64_MAX);
        for (int32_t i = 0; i < (wander ? WarmUpTicks : 1); ++i) Tick();
        requests.SetBudgetPerTick(budget);
    }
    // Units whose move still waits for its first path.
    int32_t AwaitingPath() const {
        int32_t n = 0;
        for (const auto& e : units)
            if (auto* move = dynamic_cast<const GroundMoveAction*>(e->CurrentAction().get());
                move && move->AwaitsPath())
                ++n;
        return n;
    }
    PackedCell RandomCell() { return PackedCell(random.Next(size), random.Next(size)); }
    void Tick() {
        if (wander)
            for (auto& e : units)
                if (e->IsIdle()) e->QueueAction(false, std::make_shared<GroundMoveAction>(*e, RandomCell()));
        world->world->Tick();
    }
    // Every unit to the cell, as the move command orders it, in one tick.
    void OrderAll(PackedCell target) {
        starts.clear();
        for (auto& e : units) starts.push_back(GroundMover::Require(*e).FromCell());
        for (auto& e : units)
            e->QueueAction(
                false, std::make_shared<GroundMoveAction>(*e, target, WorldLength(8192), nullptr, true, std::nullopt));
        world->world->Tick();
    }

    // Whether unit i has left its cell since the order, or its move has ended.
    bool HasMoved(std::size_t i) const {
        const SimEntity& e = *units[i];
        return e.IsIdle() || GroundMover::Require(e).FromCell() != starts[i];
    }

    int32_t size;
    std::vector<bool> open;
    std::vector<PackedCell> starts;
    MtRandom random;
    std::unique_ptr<Common::Testing::CellMapWorld> world;
    std::vector<ParticipantObject*> owners;
    bool wander;
    TerrainMovementRules* rules = nullptr;
    std::vector<std::shared_ptr<SimEntity>> units;
};

// The same units in plain arrays.
struct PlainUnits {
    struct Unit {
        int32_t Cell;
        int32_t Destination = -1;
        std::vector<int32_t> Path{}; // next step last
        int32_t Progress = 0;        // along the step into Cell
        int32_t StepLength = 0;
        int32_t Waited = 0;
    };
    struct Record {
        uint32_t Generation = 0;
        int32_t Cost = 0;
        int32_t Previous = -1;
        bool Closed = false;
    };

    PlainUnits(int32_t size, int32_t count, bool wander = true)
        : size(size), open(OpenCells(size)), occupant(open.size(), -1), records(open.size()), random(4242),
          wander(wander) {
        while (static_cast<int32_t>(units.size()) < count) {
            const int32_t cell = RandomCell();
            if (!open[static_cast<std::size_t>(cell)] || occupant[static_cast<std::size_t>(cell)] >= 0) continue;
            occupant[static_cast<std::size_t>(cell)] = static_cast<int32_t>(units.size());
            units.push_back({cell});
        }
        for (int32_t i = 0; i < (wander ? WarmUpTicks : 1); ++i) Tick();
    }
    void OrderAll(PackedCell target) {
        const int32_t goal = target.Y() * size + target.X();
        starts.clear();
        for (const Unit& u : units) starts.push_back(u.Cell);
        for (Unit& u : units) {
            u.Destination = goal;
            Search(u, true);
            if (u.Path.empty()) Search(u, false);
        }
        Tick();
    }
    int32_t RandomCell() {
        const int32_t x = random.Next(size), y = random.Next(size);
        return y * size + x;
    }
    int32_t Estimate(int32_t a, int32_t b) const {
        const int32_t dx = std::abs(a % size - b % size), dy = std::abs(a / size - b / size);
        return 100 * (dx + dy) + std::min(dx, dy) * (141 - 200);
    }
    // A* from the unit's cell to its destination; avoidUnits closes the
    // cells other units stand in.
    void Search(Unit& unit, bool avoidUnits) {
        unit.Path.clear();
        const int32_t goal = unit.Destination;
        if (!open[static_cast<std::size_t>(goal)]) return;
        ++generation;
        using Entry = std::pair<int32_t, int32_t>; // priority, cell
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap;
        records[static_cast<std::size_t>(unit.Cell)] = {generation, 0, -1, false};
        heap.push({Estimate(unit.Cell, goal) * 125 / 100, unit.Cell});
        while (!heap.empty()) {
            const int32_t c = heap.top().second;
            heap.pop();
            Record& r = records[static_cast<std::size_t>(c)];
            if (r.Closed) continue;
            r.Closed = true;
            if (c == goal) break;
            const int32_t cx = c % size, cy = c / size;
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    if ((dx | dy) == 0) continue;
                    const int32_t x = cx + dx, y = cy + dy;
                    if (x < 0 || y < 0 || x >= size || y >= size) continue;
                    const int32_t n = y * size + x;
                    if (!open[static_cast<std::size_t>(n)]) continue;
                    if (avoidUnits && occupant[static_cast<std::size_t>(n)] >= 0 && n != goal) continue;
                    Record& nr = records[static_cast<std::size_t>(n)];
                    const int32_t g = r.Cost + (dx != 0 && dy != 0 ? 141 : 100);
                    if (nr.Generation == generation && (nr.Closed || g >= nr.Cost)) continue;
                    nr = {generation, g, c, false};
                    heap.push({g + Estimate(n, goal) * 125 / 100, n});
                }
        }
        const Record& end = records[static_cast<std::size_t>(goal)];
        if (end.Generation != generation || !end.Closed) return;
        for (int32_t c = goal; c != unit.Cell; c = records[static_cast<std::size_t>(c)].Previous)
            unit.Path.push_back(c);
    }
    void Tick() {
        for (Unit& u : units)
            if (wander && u.Progress >= u.StepLength && u.Path.empty()) {
                u.Destination = RandomCell();
                Search(u, true);
                if (u.Path.empty()) Search(u, false);
            }
        for (std::size_t i = 0; i < units.size(); ++i) {
            Unit& u = units[i];
            if (u.Progress < u.StepLength) {
                u.Progress += Speed;
                continue;
            }
            if (u.Path.empty()) continue;
            const int32_t next = u.Path.back();
            if (occupant[static_cast<std::size_t>(next)] >= 0) {
                if (++u.Waited < WaitTicks) continue;
                u.Waited = 0;
                Search(u, true);
                continue;
            }
            u.Path.pop_back();
            occupant[static_cast<std::size_t>(u.Cell)] = -1;
            occupant[static_cast<std::size_t>(next)] = static_cast<int32_t>(i);
            u.StepLength = (next % size != u.Cell % size && next / size != u.Cell / size) ? 1448 : 1024;
            u.Cell = next;
            u.Progress = Speed;
        }
    }

    bool HasMoved(std::size_t i) const {
        const Unit& u = units[i];
        return u.Cell != starts[i] || (u.Path.empty() && u.Progress >= u.StepLength);
    }

    int32_t size;
    std::vector<bool> open;
    std::vector<int32_t> starts;
    std::vector<int32_t> occupant;
    std::vector<Record> records;
    uint32_t generation = 0;
    MtRandom random;
    bool wander;
    std::vector<Unit> units;
};

// The heap in use, small blocks and mapped ones alike.
double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

template <class World>
void RunTicks(benchmark::State& state, int32_t size) {
    const auto count = static_cast<int32_t>(state.range(0));
    const double heapBefore = HeapBytes();
    World w(size, count);
    for (auto _ : state) w.Tick();
    // The whole world's heap after the measured ticks, over its units:
    // the map-sized tables are shared out among them too.
    const double heap = HeapBytes() - heapBefore;
    state.counters["heap_mib"] = heap / (1024.0 * 1024.0);
    state.counters["heap_bytes_per_unit"] = heap / count;
    if constexpr (std::is_same_v<World, MovingUnits>) state.counters["awaiting_path"] = w.AwaitingPath();
    state.SetItemsProcessed(state.iterations() * count);
}

void Ours256(benchmark::State& state) { RunTicks<MovingUnits>(state, 256); }
void Ours512(benchmark::State& state) { RunTicks<MovingUnits>(state, 512); }
void Reference256(benchmark::State& state) { RunTicks<PlainUnits>(state, 256); }
void Reference512(benchmark::State& state) { RunTicks<PlainUnits>(state, 512); }

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int32_t TicksAfterOrder = 200;
constexpr int32_t MaxTicksAfterOrder = 1000;

// Takes the units that have moved off the list of those still standing.
template <class World>
void DropMoved(const World& w, std::vector<std::size_t>& standing) {
    std::erase_if(standing, [&w](std::size_t i) { return w.HasMoved(i); });
}

template <class World>
void RunOrder(benchmark::State& state, int32_t size) {
    const auto count = static_cast<int32_t>(state.range(0));
    double after = 0, orderTick = 0, lastMoving = 0;
    int32_t awaiting = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<World>(size, count, false);
        state.ResumeTiming();
        const double orderStart = ThreadSeconds();
        w->OrderAll(PackedCell(size / 2, size / 2));
        orderTick += ThreadSeconds() - orderStart;
        state.PauseTiming();
        std::vector<std::size_t> standing(w->units.size());
        for (std::size_t i = 0; i < standing.size(); ++i) standing[i] = i;
        DropMoved(*w, standing);
        int32_t movedBy = standing.empty() ? 0 : -1;
        double ticking = 0;
        for (int32_t ticks = 0; ticks < TicksAfterOrder || (movedBy < 0 && ticks < MaxTicksAfterOrder);) {
            const double start = ThreadSeconds();
            w->Tick();
            if (ticks < TicksAfterOrder) ticking += ThreadSeconds() - start;
            ++ticks;
            DropMoved(*w, standing);
            if (movedBy < 0 && standing.empty()) movedBy = ticks;
            if constexpr (std::is_same_v<World, MovingUnits>)
                if (ticks == TicksAfterOrder) awaiting = w->AwaitingPath();
        }
        lastMoving = movedBy >= 0 ? movedBy : MaxTicksAfterOrder;
        after += ticking / TicksAfterOrder;
        w.reset(); // untimed too
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["next_200_ticks_ms"] = after * 1e3 / n;
    state.counters["OrderTickMs"] = orderTick * 1e3 / n;
    state.counters["LastUnitMovingTick"] = lastMoving;
    if constexpr (std::is_same_v<World, MovingUnits>) state.counters["awaiting_path_after"] = awaiting;
    state.SetItemsProcessed(state.iterations() * count);
}

void OrderOurs256(benchmark::State& state) { RunOrder<MovingUnits>(state, 256); }
void OrderOurs512(benchmark::State& state) { RunOrder<MovingUnits>(state, 512); }
void OrderReference256(benchmark::State& state) { RunOrder<PlainUnits>(state, 256); }
void OrderReference512(benchmark::State& state) { RunOrder<PlainUnits>(state, 512); }

void Ordered(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(5000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

void Sized(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(5000)->Arg(10000)->Iterations(MeasuredTicks)->Unit(benchmark::kMillisecond);
}

BENCHMARK(Ours256)->Name("GroundMoveTick.256/Ours")->Apply(Sized);
BENCHMARK(Reference256)->Name("GroundMoveTick.256/Reference")->Apply(Sized);
BENCHMARK(Ours512)->Name("GroundMoveTick.512/Ours")->Apply(Sized);
BENCHMARK(Reference512)->Name("GroundMoveTick.512/Reference")->Apply(Sized);
BENCHMARK(OrderOurs256)->Name("MassMoveOrder.256/Ours")->Apply(Ordered);
BENCHMARK(OrderReference256)->Name("MassMoveOrder.256/Reference")->Apply(Ordered);
BENCHMARK(OrderOurs512)->Name("MassMoveOrder.512/Ours")->Apply(Ordered);
BENCHMARK(OrderReference512)->Name("MassMoveOrder.512/Reference")->Apply(Ordered);

} // namespace GroundMoveBench
