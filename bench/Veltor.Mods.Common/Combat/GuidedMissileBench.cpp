// 5000 guided missiles homing on 50 moving targets over a 64 x 64 map with
// hills, for 100 ticks, against a plain loop of straight-line pursuit that
// turns with the same limits and moves with the same steps (the floor of
// what homing can cost). One iteration is the 100 ticks; the worlds are
// built outside the timing.

#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Projectiles/GuidedMissileProjectile.h"
#include "Veltor.Mods.Common/Combat/Projectiles/GuidedMissileProjectileConfig.h"

#include "Veltor.Mods.Common/Combat/CombatWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace GuidedMissileBench {

using namespace Veltor;
using namespace Veltor::Common;

// Two fields run the same chase: MissileField puts real missiles and victims into a world, and
// PursuitField keeps bare positions and headings in a vector. Both draw starts from Start and
// target paths from TargetAt, and both assign missile i to target i % Targets. The constructors do
// the setup, and Run then advances ticks 1 to Ticks. Since Run changes the state it works on, each
// iteration needs a newly built field.
constexpr int32_t Missiles = 5000;
constexpr int32_t Targets = 50;
constexpr int32_t Ticks = 100;

class NoImpact final : public WarheadDefinition {
public:
    void DoImpact(const CommandTarget&, const ImpactArgs&) override {}
};

// Missiles start in the south-west quarter, targets circle in the north-east.
Int3Position Start(MtRandom& random) { return {random.Next(2048, 20000), random.Next(2048, 20000), 600}; }
// A pure function of index and tick, so both fields see identical paths without sharing state.
// Targets stand seven to a row: index 8 is based at (49200, 49200). The angle advances 8 of 1024
// units a tick, so a full circle takes 128 ticks and a run covers about three quarters of one.
Int3Position TargetAt(int32_t index, int32_t tick) {
    const TurnAngle a(index * 37 + tick * 8);
    return {48000 + (index % 7) * 1200 + a.Cos() * 2, 48000 + (index / 7) * 1200 + a.Sin() * 2, 0};
}

struct MissileField {
    MissileField() {
        world.mapSize = 64;
        world.bounds = "1,1,62,62";
        world.shapeRules = "MaximumTerrainHeight: 4\n";
        // Gives cell heights from 0 to 2, under the limit of 4 set above. Cell (12, 5) gives 2 + 1
        // = 3, divisible by 3, so height 2; cell (0, 11) fails that test but its sum is 11, so
        // height 1.
        world.cells.heightOf = [](int32_t u, int32_t v) {
            return static_cast<uint8_t>(((u / 6) + (v / 5)) % 3 == 0 ? 2 : ((u + v) % 11 == 0 ? 1 : 0));
        };
        Common::Testing::VictimKind kind;
        Common::Testing::AddVictimKind(world, "victim", kind);
        // The map, the heights and the victim kind are set up before this call, and the entities
        // are created after it.
        world.Start();
        for (int32_t i = 0; i < Targets; ++i) {
            SimEntity* victim = world.Described("victim", world.enemy);
            victim->Get<Common::Testing::Spot>().at = TargetAt(i, 0);
            victims.push_back(victim);
        }
        firer = world.Unit(world.viewer, Int3Position(2048, 2048, 0));
        weapon.warheads.push_back(std::make_shared<NoImpact>());
        // Well beyond the diagonal of a 64-cell map, about 92,700 units, so no target is out of
        // the weapon's range.
        weapon.Range = WorldLength(200000);
        config.TerrainAware = true;
        config.Blockable = false;
        config.MaximumLaunchAngle = TurnAngle(120);
        // The seed and the order of draws match PursuitField: two for the position, then one for
        // the heading. An extra draw in just one of the loops would shift the later missiles there
        // and the two fields would no longer start alike.
        MtRandom random(5);
        for (int32_t i = 0; i < Missiles; ++i) {
            ProjectileArgs args;
            args.Weapon = &weapon;
            args.Firer = firer->shared_from_this();
            // Shares the missiles out evenly, 5000 / 50 = 100 to a target. PassiveTarget below
            // uses the same index, so it names the same target's position at tick 0.
            args.Target = CommandTarget::Entity(victims[static_cast<size_t>(i % Targets)]->shared_from_this());
            args.Source = Start(random);
            args.PassiveTarget = TargetAt(i % Targets, 0);
            args.Facing = TurnAngle(random.Next(0, 1024));
            world.World().AddEffect(config.Create(args));
        }
    }
    // Starts at tick 1 because the constructor placed the victims for tick 0. The victims move
    // before the world ticks, so the missiles home on this tick's positions, as the pursuers do.
    void Run() {
        for (int32_t tick = 1; tick <= Ticks; ++tick) {
            for (int32_t i = 0; i < Targets; ++i)
                victims[static_cast<size_t>(i)]->Get<Common::Testing::Spot>().at = TargetAt(i, tick);
            world.World().Tick();
        }
    }

    Common::Testing::RulesWorld world;
    WeaponDefinition weapon;
    GuidedMissileProjectileConfig config;
    std::vector<SimEntity*> victims;
    SimEntity* firer = nullptr;
};

// Straight at the target, within the same turn rates, one speed step a tick.
struct Pursuer {
    Int3Position position;
    // Headings in 256 steps to a turn, a quarter of TurnAngle's 1024, which is why angles are
    // divided by 4 before they are stored or compared here.
    int32_t horizontal = 0, vertical = 0;
};

struct PursuitField {
    PursuitField() {
        MtRandom random(5);
        for (int32_t i = 0; i < Missiles; ++i) {
            Pursuer p;
            p.position = Start(random);
            p.horizontal = random.Next(0, 1024) / 4;
            pursuers.push_back(p);
        }
    }
    // Turns each pursuer first and then moves it along the new heading. The sum of X positions is
    // returned so that the caller can keep the compiler from dropping the work.
    int64_t Run() {
        const int32_t hRate = config.HorizontalRateOfTurn.Angle() / 4, vRate = config.VerticalRateOfTurn.Angle() / 4;
        const int32_t speed = config.MaximumSpeed.Length;
        int64_t sum = 0;
        for (int32_t tick = 1; tick <= Ticks; ++tick)
            for (size_t i = 0; i < pursuers.size(); ++i) {
                Pursuer& p = pursuers[i];
                const Int3Offset d = TargetAt(static_cast<int32_t>(i) % Targets, tick) - p.position;
                const int32_t goalH = d.Yaw().Angle() / 4;
                // Gets the pitch from the yaw function by laying height and ground distance out as
                // a flat vector. With the target level, d.Z is 0 and the vector points along
                // negative Y, the forward direction used below, so the goal is 0.
                const int32_t goalV = Int3Offset(-d.Z, -d.HorizontalLength(), 0).Yaw().Angle() / 4;
                p.horizontal = GuidedMissileProjectile::LimitTurn(p.horizontal, goalH, hRate);
                p.vertical = GuidedMissileProjectile::LimitTurn(p.vertical, goalV, vRate);
                // The step is scaled by 1024 before the two rotations and divided back afterwards,
                // so integer rounding does not eat into a short move. The pitch has to come first,
                // while the step still lies along the Y axis; the second rotation then swings the
                // tilted step round to the heading.
                const Int3Offset pitched =
                    Int3Offset(0, -speed * 1024, 0)
                        .Rotate(IntRotation(TurnAngle::FromFacing(p.vertical), TurnAngle::Zero, TurnAngle::Zero));
                const Int3Offset move =
                    pitched.Rotate(IntRotation(TurnAngle::Zero, TurnAngle::Zero, TurnAngle::FromFacing(p.horizontal))) /
                    1024;
                p.position = p.position + move;
                sum += p.position.X;
            }
        return sum;
    }
    GuidedMissileProjectileConfig config;
    std::vector<Pursuer> pursuers;
};

void BM_Ours(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<MissileField>();
        // Checked before the timer resumes: with missiles absent, the run would do less work and
        // report a time that looks better than it is.
        if (field->world.World().Effects().size() != static_cast<size_t>(Missiles))
            throw InvalidOperationError("The missiles did not all launch.");
        state.ResumeTiming();
        field->Run();
        state.PauseTiming();
        // Tears the world down while the timer is paused, so destroying thousands of objects is
        // not charged to the missiles.
        field.reset();
        state.ResumeTiming();
    }
}
// A fixed count stops the library from adding iterations to fill its minimum time, which would be
// slow because each one builds a whole world outside the timing.
BENCHMARK(BM_Ours)->Name("GuidedMissiles/Ours")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Reference(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        PursuitField field;
        state.ResumeTiming();
        benchmark::DoNotOptimize(field.Run());
    }
}
BENCHMARK(BM_Reference)->Name("GuidedMissiles/Reference")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace GuidedMissileBench
