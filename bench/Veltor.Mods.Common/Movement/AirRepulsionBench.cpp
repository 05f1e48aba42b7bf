// Cruising flyers on a jittered grid 1200 units apart on a 64 x 64 map: the repulsion force of every flyer, found through the world's binned
// circle query, against a plain walk over every pair that applies the same
// tests. One iteration is one round of forces for all flyers; the two sides
// are checked to give the same pushes before timing.

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Mods.Common/Movement/Air/AirTestWorld.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace AirRepulsionBench {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int32_t Size = 64;

struct Flyers {
    explicit Flyers(int32_t count) : world(Size, {}, true) {
        config.Speed = 100;
        MtRandom random(77);
        const int32_t span = static_cast<int32_t>(std::sqrt(static_cast<double>(count))) + 1;
        // Closer than the repulsion radius, so that every flyer has neighbours.
        const int32_t step = 1200;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t x = (1 + i % span) * step + random.Next(0, 200);
            const int32_t y = (1 + i / span) * step + random.Next(0, 200);
            SimEntity& e =
                world.AddFlyer(config, Int3Position(x, y, config.CruiseHeight), TurnAngle(random.Next(0, 1024)));
            movers.push_back(&Common::Testing::MoverOf(e));
        }
        // The cell map files new entities in its bins on its tick.
        world.world->WorldEntity()->GetOrDefault<WorldCellMap>()->Tick();
    }
    Int3Offset Ours() const {
        Int3Offset sum;
        for (const AirMover* m : movers) sum = sum + m->RepulsionForce();
        return sum;
    }
    // The same force with every other flyer looked at.
    Int3Offset ReferenceForce(const AirMover& m) const {
        Int3Offset sum;
        const int64_t r = config.RepulsionRadius;
        for (const AirMover* o : movers) {
            const Int3Offset d = o->CenterPosition() - m.CenterPosition();
            if (d.LengthSquared() > r * r) continue;
            sum = sum + m.RepulsionFrom(*o->Entity());
        }
        const Int3Offset v = m.FlyStep(m.Facing());
        const int32_t p = v.Length() * sum.Length();
        if (p == 0 || int64_t{Int3Offset::Dot(v, sum)} / p < 0) return {};
        return sum;
    }
    Int3Offset Reference() const {
        Int3Offset sum;
        for (const AirMover* m : movers) sum = sum + ReferenceForce(*m);
        return sum;
    }
    AirMoverConfig config;
    Common::Testing::AirTestWorld world;
    std::vector<AirMover*> movers;
};

void Check(const Flyers& f) {
    int32_t pushed = 0;
    for (const AirMover* m : f.movers) {
        const Int3Offset force = m->RepulsionForce();
        if (force != f.ReferenceForce(*m))
            throw InvalidOperationError(
                fmt::format("The repulsion of the two sides differs: {},{},{} against {},{},{}.", force.X, force.Y,
                            force.Z, f.ReferenceForce(*m).X, f.ReferenceForce(*m).Y, f.ReferenceForce(*m).Z));
        if (force != Int3Offset()) ++pushed;
    }
    if (pushed == 0) throw InvalidOperationError("No flyer is pushed: the input measures nothing.");
}

void BM_Ours(benchmark::State& state) {
    Flyers f(static_cast<int32_t>(state.range(0)));
    Check(f);
    for (auto _ : state) benchmark::DoNotOptimize(f.Ours());
}
BENCHMARK(BM_Ours)->Name("AirRepulsion/Ours")->Arg(100)->Arg(500)->Arg(1000);

void BM_Reference(benchmark::State& state) {
    Flyers f(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(f.Reference());
}
BENCHMARK(BM_Reference)->Name("AirRepulsion/Reference")->Arg(100)->Arg(500)->Arg(1000);

} // namespace AirRepulsionBench
