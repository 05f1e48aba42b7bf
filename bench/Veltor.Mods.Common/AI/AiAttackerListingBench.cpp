// The AI's attacker listing: for each of 50 targets, which of 500 own units
// can attack it, at what range and from which nine standing points. Half
// the units carry a ground weapon and half an air weapon, so half are left
// out. The reference is a plain loop over the same units asking the same
// attack components and computing the same ranges and points, with no
// lazy listing or range table between: the floor the listing adds to.
// Both must give the same points.

#include "Veltor.Mods.Common/AI/AiTargeting.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Interfaces/Movement/ReachabilityExempt.h"

#include "Veltor.Mods.Common/Combat/AttackWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace AiAttackerListingBench {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

constexpr int32_t UnitCount = 500;
constexpr int32_t TargetCount = 50;

// Its entities reach everywhere, so every standing point counts.
class FreelyMoving final : public MadeBy, public ReachabilityExempt {
public:
    FreelyMoving() : MadeBy([] { return std::make_unique<AttackRecorder>(); }) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FreelyMoving>("BenchFreelyMoving").Base<MadeBy>().Interface<ReachabilityExempt>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

std::shared_ptr<WeaponDefinition> WeaponVersus(int32_t cells, const char* kind) {
    auto weapon = HittingWeapon(cells);
    weapon->validTargets = TargetTypeSet{kind};
    return weapon;
}

struct ListingScene {
    ListingScene() {
        w.mapSize = 64;
        w.bounds = "1,1,62,62";
        for (auto [name, kind] : {std::pair{"gunner", "Ground"}, std::pair{"flak", "Air"}})
            AddArmedKind(w, name, Int3Position(0, 0, 0),
                         {MountOf(WeaponVersus(3, kind)), MountOf(WeaponVersus(5, kind)),
                          std::make_shared<FireAtConfig>(), std::make_shared<FreelyMoving>()});
        AddArmedKind(w, "target", Int3Position(0, 0, 0), {std::make_shared<FreelyMoving>()});
        w.Start();
        for (int32_t i = 0; i < UnitCount; ++i) {
            SimEntity* unit = w.Described(i % 2 == 0 ? "gunner" : "flak", w.viewer);
            unit->Get<Spot>().at = Int3Position(1024 + (i * 7919) % (61 * 1024), 1024 + (i * 104729) % (61 * 1024), 0);
            units.push_back(unit);
        }
        for (int32_t i = 0; i < TargetCount; ++i) {
            SimEntity* target = w.Described("target", w.enemy);
            target->Get<Spot>().at = Int3Position(2048 + (i * 3301) % (59 * 1024), 2048 + (i * 7121) % (59 * 1024), 0);
            targets.push_back(target);
        }
    }

    std::vector<Int3Position> Listing() {
        std::vector<Int3Position> all;
        for (SimEntity* target : targets)
            for (const CandidatePositions& entry : AiTargeting::UnitsThatCanAttack(units, *target))
                all.insert(all.end(), entry.Positions.begin(), entry.Positions.end());
        return all;
    }

    std::vector<Int3Position> Loop() {
        std::vector<Int3Position> all;
        for (SimEntity* target : targets) {
            const CommandTarget aim = CommandTarget::Entity(target->shared_from_this());
            for (SimEntity* unit : units) {
                bool any = false;
                int32_t range = 0;
                for (AttackComponent& attack : unit->All<AttackComponent>()) {
                    if (attack.IsDisabled() || !attack.CanTarget(aim, false, false)) continue;
                    any = true;
                    range = std::max(range, attack.MaximumRangeVersus(aim).Length);
                }
                if (!any) continue;
                for (Int3Offset offset : AiTargeting::ApproachOffsets(WorldLength(range)))
                    all.push_back(target->CenterPosition() + offset);
            }
        }
        return all;
    }

    RulesWorld w;
    std::vector<SimEntity*> units;
    std::vector<SimEntity*> targets;
};

void ListingOurs(benchmark::State& state) {
    ListingScene scene;
    const std::vector<Int3Position> expected = scene.Loop();
    if (expected.size() != size_t{UnitCount / 2 * TargetCount * 9} || scene.Listing() != expected) {
        state.SkipWithError("the listing and the loop disagree");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(scene.Listing());
}
BENCHMARK(ListingOurs)->Name("UnitsThatCanAttack/Ours")->Unit(benchmark::kMillisecond);

void ListingReference(benchmark::State& state) {
    ListingScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.Loop());
}
BENCHMARK(ListingReference)->Name("UnitsThatCanAttack/Reference")->Unit(benchmark::kMillisecond);

} // namespace AiAttackerListingBench
