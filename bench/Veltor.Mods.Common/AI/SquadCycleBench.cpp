// One 75-tick cycle of a computer participant's squad manager with 40 main
// attack squads of 25 units each. Ours is AiSquadManager::RunTick, which
// ticks every squad once per cycle, a share of them each tick. The
// reference is the naive schedule on the same world: each tick the squads
// lose their gone members and every squad is ticked. A squad's tick is what
// a ground squad's idle state does: find its leader and the nearest enemy
// in scan range of it.

#include "Veltor.Mods.Common/AI/AiTargeting.h"
#include "Veltor.Mods.Common/AI/SquadManagerWorld.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace SquadCycleBench {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

constexpr int32_t SquadCount = 40;
constexpr int32_t SquadSize = 25;
constexpr int32_t CycleTicks = 75;

class ScanningState final : public SquadState {
public:
    void Enter(BotSquad&) override {}
    void Tick(BotSquad& squad) override {
        SimEntity& leader = squad.MemberNearestCenter();
        const WorldLength radius(squad.Manager().SquadConfig().AttackScanRadius * 1024);
        benchmark::DoNotOptimize(AiTargeting::ClosestEnemyWithin(squad.Manager().TargetingContext(), leader, radius));
    }
    void Leave(BotSquad&) override {}
};

struct Cycle {
    Cycle()
        : world(SquadRules([](AiSquadManagerConfig& config) {
              config.MainAttackMinimum = SquadSize;
              config.MainAttackRandomExtra = 0;
              config.MaximumSquadSize = SquadSize;
          })) {
        for (auto state : {SquadStateMachine::IdleState::Ground, SquadStateMachine::IdleState::Air,
                           SquadStateMachine::IdleState::Guard})
            SquadStateMachine::SetIdleStateFactory(state, [] { return std::make_unique<ScanningState>(); });
        for (int32_t i = 0; i < SquadCount * SquadSize; ++i)
            world.Unit("rifle", Int3Position(1024 + (i * 37) % 6144, 1024 + (i * 91) % 6144, 0));
        for (int32_t i = 0; i < SquadCount; ++i)
            world.Unit("rifle", Int3Position(1024 + (i * 613) % 6144, 1024 + (i * 257) % 6144, 0), world.W().viewer);
        AiSquadManager& manager = world.Manager();
        manager.TakeOverNewUnits(world.Bot());
        for (int32_t i = 0; i < SquadCount; ++i) manager.FormMainAttack(world.Bot());
        if (manager.Squads().size() != SquadCount) std::abort();
    }
    void Ours() {
        for (int32_t tick = 0; tick < CycleTicks; ++tick) world.Manager().RunTick(world.Bot());
    }
    void Reference() {
        AiSquadManager& manager = world.Manager();
        for (int32_t tick = 0; tick < CycleTicks; ++tick) {
            manager.CleanSquads();
            for (const std::shared_ptr<BotSquad>& squad : manager.Squads()) squad->TickIfMembers();
        }
    }
    SquadManagerWorld world;
};

Cycle& TheCycle() {
    static Cycle cycle;
    return cycle;
}

void BM_SquadCycleOurs(benchmark::State& state) {
    Cycle& cycle = TheCycle();
    for (auto _ : state) cycle.Ours();
}

void BM_SquadCycleReference(benchmark::State& state) {
    Cycle& cycle = TheCycle();
    for (auto _ : state) cycle.Reference();
}

BENCHMARK(BM_SquadCycleOurs)->Name("AiSquadManager.Cycle40x25/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SquadCycleReference)->Name("AiSquadManager.Cycle40x25/Reference")->Unit(benchmark::kMillisecond);

} // namespace SquadCycleBench
