// 500 tracking attackers, each with an order on its own target, ticked for
// 200 world ticks while the targets keep moving within reach: the tracking
// component fires from its own tick and its action re-resolves the target
// and its reach every tick. The reference is the same world with the base
// attack component, whose plain action only fires the same mounts, so the
// ratio shows what keeping the targets costs over firing alone.

#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponentConfig.h"

#include "Veltor.Mods.Common/Combat/AttackWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace TrackingAttackBench {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

constexpr int32_t AttackerCount = 500;
constexpr int32_t TickCount = 200;

struct TrackingScene {
    explicit TrackingScene(bool tracking) {
        w.mapSize = 64;
        w.bounds = "1,1,62,62";
        auto weapon = HittingWeapon(4, 0);
        weapon->ReloadDelay = 3;
        std::shared_ptr<ComponentConfig> attack;
        if (tracking)
            attack = std::make_shared<TrackingAttackComponentConfig>();
        else
            attack = std::make_shared<FireAtConfig>();
        AddArmedKind(w, "attacker", Int3Position(0, 0, 0), {MountOf(weapon), attack});
        AddArmedKind(w, "victim", Int3Position(0, 0, 0), {}, 1 << 30);
        w.Start();
        w.World().SetLocalParticipant(w.viewer);
        for (int32_t i = 0; i < AttackerCount; ++i) {
            const Int3Position at(1536 + (i % 25) * 2 * 1024, 1536 + (i / 25) * 3 * 1024 / 2, 0);
            SimEntity* attacker = w.Described("attacker", w.viewer);
            attacker->Get<Spot>().at = at;
            SimEntity* victim = w.Described("victim", w.enemy);
            victim->Get<Spot>().at = at + Int3Offset(1024, 0, 0);
            victims.push_back(victim);
            attackers.push_back(attacker);
            attacker->Get<AttackComponent>().AttackTarget(CommandTarget::Entity(victim->shared_from_this()),
                                                          AttackSource::Command, false, false, false, std::nullopt);
        }
    }

    void Run() {
        for (int32_t t = 0; t < TickCount; ++t) {
            // Each target sways one step east or west, staying in reach.
            const int32_t step = (t / 8) % 2 == 0 ? 64 : -64;
            for (SimEntity* victim : victims) victim->Get<Spot>().at = victim->Get<Spot>().at + Int3Offset(step, 0, 0);
            w.World().Tick();
        }
    }

    // Every attacker is still firing at its target.
    bool AllAttacking() const {
        for (SimEntity* attacker : attackers)
            if (!attacker->Get<AttackComponent>().IsAttacking()) return false;
        return true;
    }

    RulesWorld w;
    std::vector<SimEntity*> attackers;
    std::vector<SimEntity*> victims;
};

void TrackingOurs(benchmark::State& state) {
    TrackingScene check(true);
    check.Run();
    if (!check.AllAttacking()) {
        state.SkipWithError("some tracking attacker stopped firing");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        TrackingScene scene(true);
        state.ResumeTiming();
        scene.Run();
    }
}
BENCHMARK(TrackingOurs)->Name("TrackingAttack/Ours")->Unit(benchmark::kMillisecond);

void TrackingReference(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TrackingScene scene(false);
        state.ResumeTiming();
        scene.Run();
    }
}
BENCHMARK(TrackingReference)->Name("TrackingAttack/Reference")->Unit(benchmark::kMillisecond);

} // namespace TrackingAttackBench
