// 500 ground units of one participant on a seeded 512 x 512 map (a tenth of
// the cells impassable) walking to random destinations: each unit that has
// come to rest gets a new move at once, so paths are searched all the time.
// One iteration is one world tick; "timestep_share" is the tick's time as a
// share of the 40 ms simulation timestep.

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Mods.Common/Movement/Actions/GroundMoveAction.h"

#include "Veltor.Mods.Common/Movement/GroundTestWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int32_t Size = 512;
constexpr int32_t UnitCount = 500;

struct MovingUnits {
    MovingUnits() : random(4242), world(Size, OpenCells()) {
        world.moverConfig.Speed = 128;
        world.moverConfig.TurnsWhileMoving = true;
        while (static_cast<int32_t>(world.units.size()) < UnitCount) {
            const PackedCell cell = RandomCell();
            if (world.rules->CanEnter(nullptr, cell, 0, 3, nullptr, false)) world.AddUnit(world.owners[0], cell);
        }
    }
    static std::function<bool(int32_t, int32_t)> OpenCells() {
        auto open = std::make_shared<std::vector<bool>>(static_cast<std::size_t>(Size * Size));
        MtRandom terrain(1234);
        for (std::size_t i = 0; i < open->size(); ++i) (*open)[i] = terrain.Next(100) >= 10;
        return [open](int32_t x, int32_t y) { return (*open)[static_cast<std::size_t>(y * Size + x)]; };
    }
    PackedCell RandomCell() { return PackedCell(random.Next(Size), random.Next(Size)); }
    void Tick() {
        for (auto& e : world.units)
            if (e->IsIdle()) e->QueueAction(false, std::make_shared<GroundMoveAction>(*e, RandomCell()));
        world.world->Tick();
    }

    MtRandom random;
    Common::Testing::GroundTestWorld world;
};

void GroundMoveTick(benchmark::State& state) {
    MovingUnits w;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        w.Tick();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perTick = seconds / static_cast<double>(state.iterations());
    state.counters["timestep_share"] = perTick / 0.040;
}
BENCHMARK(GroundMoveTick)->Name("GroundMoveTick")->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
