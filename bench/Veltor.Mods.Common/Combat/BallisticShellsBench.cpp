// 5000 arcing shells with contrails flown for 100 ticks: their whole tick
// (the arc's point, the blocking and trail checks, the contrail's ring),
// against a plain loop doing the same arc interpolation and ring pushes,
// the floor of any shell flight, kept to see regressions.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Mods.Common/Combat/Projectiles/BallisticProjectile.h"
#include "Veltor.Mods.Common/Combat/Projectiles/BallisticProjectileConfig.h"

#include "BenchWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace BallisticShellsBench {

using namespace Veltor;
using Veltor::Common::BallisticProjectile;
using Veltor::Common::BallisticProjectileConfig;

// Both benchmarks take their endpoints from SourceOf and TargetOf, so they fly the same paths from
// the same grid of guns. Each iteration builds a new set of shells while the timer is paused, then
// times the nested loop of ticks over shells. Both report shells times ticks as items, which makes
// the two rates comparable per shell and tick.
constexpr int32_t Shells = 5000;
constexpr int32_t Ticks = 100;
// Tied to the flight time: TargetOf puts the target 40 * 150 = 6000 units away along X, and 100
// ticks at 40 cover about 4000 of them. Raising Ticks to 150 or more would let shells land inside
// the timed loop.
constexpr int32_t Speed = 40;
constexpr int32_t ContrailPoints = 16;

// A grid 100 shells wide, so shell 250 sits in column 50 of row 2, at (1024 + 4850, 1024 + 178,
// 0).
Int3Position SourceOf(int32_t i) { return Int3Position(1024 + (i % 100) * 97, 1024 + (i / 100) * 89, 0); }
// 150 ticks away, so that no shell lands within the run.
Int3Position TargetOf(int32_t i) { return SourceOf(i) + Int3Offset(Speed * 150, (i % 7) * 31, 0); }

void BM_BallisticShells(benchmark::State& state) {
    std::shared_ptr<SimEntity> firer;
    // The callback captures firer by reference, so firer is declared before the world that fills
    // it. The shared pointer then keeps the entity alive for the launch arguments.
    VeltorBench::BenchWorld<> bench(1, [&firer](SimEntity& entity, int) { firer = entity.shared_from_this(); });
    SimulationWorld& world = bench.World();
    WeaponDefinition weapon;
    BallisticProjectileConfig config;
    config.Speed = {WorldLength(Speed)};
    // The plain loop passes the same angle to LerpQuadratic; change both together or the arcs
    // differ.
    config.LaunchAngle = {TurnAngle(64)};
    config.Blockable = false;
    config.ContrailLength = ContrailPoints;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<BallisticProjectile>> shells;
        shells.reserve(Shells);
        for (int32_t i = 0; i < Shells; ++i) {
            ProjectileArgs args;
            args.Weapon = &weapon;
            args.Firer = firer;
            args.Source = SourceOf(i);
            args.PassiveTarget = TargetOf(i);
            shells.push_back(std::make_unique<BallisticProjectile>(args, config));
        }
        state.ResumeTiming();
        for (int32_t tick = 0; tick < Ticks; ++tick)
            for (auto& shell : shells) shell->Tick(world);
        benchmark::DoNotOptimize(shells.back()->Position());
    }
    state.SetItemsProcessed(state.iterations() * Shells * Ticks);
}
BENCHMARK(BM_BallisticShells)->Name("BallisticShells/Ours")->Unit(benchmark::kMillisecond);

void BM_PlainShellLoop(benchmark::State& state) {
    struct Plain {
        Int3Position start, target, position;
        std::vector<Int3Position> ring;
        int32_t next = 0;
    };
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Plain> shells(Shells);
        for (int32_t i = 0; i < Shells; ++i)
            shells[i] = {SourceOf(i), TargetOf(i), SourceOf(i), std::vector<Int3Position>(ContrailPoints), 0};
        state.ResumeTiming();
        for (int32_t tick = 0; tick < Ticks; ++tick)
            for (Plain& shell : shells) {
                // 150 is the flight length TargetOf is built on, so the last tick, 99, reaches
                // 99/150 of the path.
                shell.position = Int3Position::LerpQuadratic(shell.start, shell.target, TurnAngle(64), tick, 150);
                shell.ring[static_cast<std::size_t>(shell.next)] = shell.position;
                // Wraps from 15 to 0, so the oldest point is overwritten once 16 are stored; after
                // 100 pushes next is 100 % 16 = 4.
                shell.next = (shell.next + 1) % ContrailPoints;
            }
        benchmark::DoNotOptimize(shells.back().position);
    }
    state.SetItemsProcessed(state.iterations() * Shells * Ticks);
}
BENCHMARK(BM_PlainShellLoop)->Name("BallisticShells/Reference")->Unit(benchmark::kMillisecond);

} // namespace BallisticShellsBench
