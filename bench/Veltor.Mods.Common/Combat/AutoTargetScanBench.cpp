// One automatic-targeting scan of an armed unit among 2000 enemies spread
// over a 64x64 map, with a 10-cell scan radius: the world's circle query,
// the priority rules, the weapon checks and the nearest pick. The reference
// walks every entity of the world with the same rules and must find the
// same target. The rules world's cell index lists its entities in a plain
// list, so the ratio shows what the scan adds over the walk.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetPriorityRuleConfig.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"

#include "Veltor.Mods.Common/Combat/AttackWorld.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace AutoTargetScanBench {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

constexpr int32_t VictimCount = 2000;
constexpr int32_t RadiusCells = 10;

struct ScanScene {
    ScanScene() {
        w.mapSize = 64;
        w.bounds = "1,1,62,62";
        auto targeting = std::make_shared<AutoTargetConfig>();
        targeting->ScanRadiusCells = RadiusCells;
        targeting->FinishLoading();
        priority = std::make_shared<TargetPriorityRuleConfig>();
        AddArmedKind(w, "attacker", Int3Position(32 * 1024, 32 * 1024, 0),
                     {MountOf(HittingWeapon(RadiusCells)), std::make_shared<FireAtConfig>(), priority, targeting,
                      Made([] { return std::make_unique<TestFacing>(TurnAngle(0)); })});
        AddArmedKind(w, "victim", Int3Position(0, 0, 0), {}, 0);
        w.Start();
        w.World().SetLocalParticipant(w.viewer);
        attacker = w.Described("attacker", w.viewer);
        // Spread deterministically over the playable area.
        for (int32_t i = 0; i < VictimCount; ++i) {
            SimEntity* victim = w.Described("victim", w.enemy);
            Int3Position at(1024 + (i * 7919) % (61 * 1024), 1024 + (i * 104729) % (61 * 1024), 0);
            victim->Get<Spot>().at = at;
        }
    }

    SimEntity* Scan() {
        const CommandTarget t = attacker->Get<AutoTargetComponent>().ScanForTarget(*attacker, false, true, true);
        return t.Kind() == TargetKind::Entity ? t.TargetEntity().get() : nullptr;
    }

    // Every entity of the world, the same rules, the first of the nearest.
    SimEntity* Walk() {
        const Int3Position centre = attacker->CenterPosition();
        const int64_t limit = int64_t{RadiusCells} * 1024 * RadiusCells * 1024;
        FireAtComponent& attack = attacker->Get<FireAtComponent>();
        SimEntity* best = nullptr;
        int32_t bestDistance = 0;
        for (const std::shared_ptr<SimEntity>& e : w.kept) {
            const Int3Offset offset = e->CenterPosition() - centre;
            if (offset.LengthSquared() > limit) continue;
            if (!AppearsHostileTo(*e, *attacker) || !e->IsVisibleTo(w.viewer)) continue;
            if (!priority->Accepts(*w.viewer, *e->Owner(), e->CollectFromEnabledComponents())) continue;
            const CommandTarget target = CommandTarget::Entity(e);
            bool fires = false;
            for (WeaponMount* mount : attack.ChooseWeaponsFor(target, false))
                fires = fires || target.IsInRange(centre, mount->MaximumRange());
            if (!fires) continue;
            const int32_t distance = offset.Length();
            if (best == nullptr || distance < bestDistance) {
                best = e.get();
                bestDistance = distance;
            }
        }
        return best;
    }

    RulesWorld w;
    std::shared_ptr<TargetPriorityRuleConfig> priority;
    SimEntity* attacker = nullptr;
};

void ScanOurs(benchmark::State& state) {
    ScanScene scene;
    SimEntity* expected = scene.Walk();
    if (expected == nullptr || scene.Scan() != expected) {
        state.SkipWithError("the scan and the walk disagree");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(scene.Scan());
}
BENCHMARK(ScanOurs)->Name("AutoTargetScan/Ours")->Unit(benchmark::kMicrosecond);

void ScanReference(benchmark::State& state) {
    ScanScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.Walk());
}
BENCHMARK(ScanReference)->Name("AutoTargetScan/Reference")->Unit(benchmark::kMicrosecond);

} // namespace AutoTargetScanBench
