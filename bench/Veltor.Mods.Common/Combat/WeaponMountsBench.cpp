// 1000 armed units with two weapon mounts each fire instant shots at a
// target for 100 ticks: the attack component's checks, the mounts' reload
// and burst counters, the launches and the shots' impacts. The reference
// is a plain loop over the same counters with none of the checks or
// launches: the floor, kept to see regressions. One iteration is 100 ticks.

#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "Veltor.Mods.Common/Combat/AttackWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace WeaponMountsBench {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

constexpr int32_t UnitCount = 1000;
constexpr int32_t Ticks = 100;

std::shared_ptr<WeaponDefinition> BenchWeapon(int32_t burst, std::vector<int32_t> delays, int32_t reload) {
    auto weapon = HittingWeapon(8, 1);
    weapon->Burst = burst;
    weapon->BurstDelays = std::move(delays);
    weapon->ReloadDelay = reload;
    return weapon;
}

struct ArmedUnits {
    ArmedUnits() {
        auto attack = std::make_shared<FireAtConfig>();
        auto second = MountOf(BenchWeapon(3, {2}, 12));
        second->GroupName = "secondary";
        AddArmedKind(w, "unit", Int3Position(2048, 2048, 0), {MountOf(BenchWeapon(1, {}, 5)), second, attack}, 0);
        AddArmedKind(w, "target", Int3Position(4096, 3072, 0), {}, 0);
        w.Start();
        target = CommandTarget::Entity(w.Described("target", w.enemy)->shared_from_this());
        for (int32_t i = 0; i < UnitCount; ++i) {
            SimEntity* unit = w.Described("unit", w.viewer);
            units.push_back({unit, &unit->Get<FireAtComponent>()});
        }
    }
    void Tick() {
        for (const auto& [unit, attack] : units) attack->FireWeapons(*unit, target);
        w.World().Tick();
    }

    RulesWorld w;
    CommandTarget target;
    std::vector<std::pair<SimEntity*, FireAtComponent*>> units;
};

void MountsOurs(benchmark::State& state) {
    ArmedUnits units;
    for (auto _ : state)
        for (int32_t t = 0; t < Ticks; ++t) units.Tick();
    state.SetItemsProcessed(state.iterations() * Ticks * UnitCount);
}
BENCHMARK(MountsOurs)->Name("WeaponMounts/Ours")->Unit(benchmark::kMillisecond);

// The counters alone: fire when ready, count the burst down, reload.
struct Counter {
    int32_t FireDelayLeft = 0;
    int32_t BurstLeft = 0;
    int32_t Burst = 1;
    int32_t Delay = 0;
    int32_t Reload = 1;
};

void MountsReference(benchmark::State& state) {
    std::vector<Counter> counters;
    for (int32_t i = 0; i < UnitCount; ++i) {
        counters.push_back({0, 1, 1, 0, 5});
        counters.push_back({0, 3, 3, 2, 12});
    }
    int64_t shots = 0;
    for (auto _ : state) {
        for (int32_t t = 0; t < Ticks; ++t) {
            for (Counter& c : counters) {
                if (c.FireDelayLeft == 0) {
                    ++shots;
                    if (--c.BurstLeft > 0) {
                        c.FireDelayLeft = c.Delay;
                    } else {
                        c.FireDelayLeft = c.Reload;
                        c.BurstLeft = c.Burst;
                    }
                }
                if (c.FireDelayLeft > 0) --c.FireDelayLeft;
            }
            benchmark::DoNotOptimize(shots);
        }
    }
    state.SetItemsProcessed(state.iterations() * Ticks * UnitCount);
}
BENCHMARK(MountsReference)->Name("WeaponMounts/Reference")->Unit(benchmark::kMillisecond);

} // namespace WeaponMountsBench
