/*
 * Checks two components that set off weapons from their unit. VolleyWorld gives a
 * WeaponVolleyComponent two weapons whose projectiles are LaunchLogs, so the tests can read shot
 * counts, aims and facings from the recorded args. Count, distance, direction and facing come from
 * the world's shared random generator, and both the number and the order of the draws are checked.
 * The DamageStateWeapon test sends made-up damage events straight to the component and counts the
 * impacts.
 */
#include "Veltor.Mods.Common/Combat/Reactions/DamageStateWeapon.h"
#include "Veltor.Mods.Common/Combat/Reactions/WeaponVolleyComponent.h"

#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include "../ReactionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace Veltor::Common::Testing {
namespace WeaponVolleyTests {

// Keeps the args of every launch and makes no projectile.
class LaunchLog final : public ProjectileDefinition {
public:
    std::unique_ptr<WorldEffect> Create(const ProjectileArgs& args) const override {
        Launches.push_back(args);
        return nullptr;
    }
    mutable std::vector<ProjectileArgs> Launches;
};

struct VolleyWorld {
    explicit VolleyWorld(std::vector<int32_t> count, std::vector<int32_t> distance = {2048, 5120}) {
        config.VolleyCount = std::move(count);
        config.VolleyDistance = std::move(distance);
        // Each weapon gets a log of its own, in weapon order, so the shots of one can be told from
        // those of the other.
        for (auto* weapon : {&first, &second}) {
            weapon->projectile = logs.emplace_back(std::make_shared<LaunchLog>());
            weapons.push_back(weapon);
        }
        config.SetWeapons(weapons);
        w.Start();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<WeaponVolleyComponent>(&config));
        unit = w.Unit(w.viewer, Int3Position(3072, 3072, 0), std::move(parts));
    }
    void Fire() {
        unit->Get<WeaponVolleyComponent>().FireVolley(*unit);
        w.World().Tick();
    }

    RulesWorld w;
    WeaponVolleyComponentConfig config;
    WeaponDefinition first;
    WeaponDefinition second;
    std::vector<const WeaponDefinition*> weapons;
    std::vector<std::shared_ptr<LaunchLog>> logs;
    SimEntity* unit = nullptr;
};

TEST(WeaponVolleyTests, ShotCountsComeFromTheRangeAndNarrowRangesDrawNothing) {
    struct Case {
        std::vector<int32_t> Count;
        int32_t Low;
        int32_t High;
    };
    // The upper bound is exclusive: 3, 10 gives 3 to 9 shots. 4, 5 leaves one possible value and
    // 5, 5 is taken as 5, so neither needs a draw.
    const Case cases[] = {{{3, 10}, 3, 9}, {{4, 5}, 4, 4}, {{5, 5}, 5, 5}};
    for (const Case& c : cases) {
        // A range with the single value 3000, so the distance draws nothing and stays out of the
        // count below.
        VolleyWorld v(c.Count, {3000, 3001});
        const int32_t before = v.w.World().SharedRandom().TotalCount();
        v.Fire();
        int32_t shots = 0;
        for (const auto& log : v.logs) {
            const auto n = static_cast<int32_t>(log->Launches.size());
            EXPECT_GE(n, c.Low);
            EXPECT_LE(n, c.High);
            shots += n;
        }
        // Per shot a direction and a facing; a count only from a wide range.
        const int32_t countDraws = c.High > c.Low ? 2 : 0;
        // With the wide range, logs of 3 and 7 shots mean 2 draws for the counts plus 2 * 10 for
        // the shots, 22 together.
        EXPECT_EQ(v.w.World().SharedRandom().TotalCount() - before, countDraws + 2 * shots) << c.Count[0];
    }
}

TEST(WeaponVolleyTests, TheDrawsComeInOrderAndOneDistanceServesAWeapon) {
    VolleyWorld v({2, 4});
    // The twin matches the world's generator as long as that one also starts from seed 0. It is
    // moved past the draws already made, and this must happen before Fire makes new ones.
    MtRandom twin(0);
    for (int32_t i = 0; i < v.w.World().SharedRandom().TotalCount(); ++i) twin.Next();
    v.Fire();
    const Int3Position centre(3072, 3072, 0);
    for (const auto& log : v.logs) {
        // The order per weapon is count, distance, then a direction and a facing for each shot. A
        // swapped or added draw puts the twin out of step for what follows.
        const int32_t count = twin.Next(2, 4);
        const int32_t distance = twin.Next(2048, 5120);
        ASSERT_EQ(static_cast<int32_t>(log->Launches.size()), count);
        std::set<int32_t> yaws;
        for (const ProjectileArgs& args : log->Launches) {
            const TurnAngle direction(twin.Next(1024));
            const TurnAngle facing(twin.Next(1024));
            // The offset points along negative Y before the turn: with distance 3000 and direction
            // 0 the aim is (3072, 72, 0).
            const Int3Position aim = centre + Int3Offset(0, -distance, 0).Rotate(IntRotation::FromYaw(direction));
            EXPECT_EQ(args.Target.CenterPosition(), aim);
            EXPECT_EQ(args.Facing, facing);
            EXPECT_EQ(args.Source, centre);
            EXPECT_EQ(args.Firer.get(), v.unit);
            // Each aim lies at the weapon's one distance, give or take rounding.
            EXPECT_NEAR((aim - centre).Length(), distance, 2);
            yaws.insert(direction.Angle());
        }
        // A direction drawn once per weapon would leave a single entry here for two or three
        // shots.
        EXPECT_EQ(yaws.size(), log->Launches.size()) << "independent directions";
    }
}

TEST(WeaponVolleyTests, TheRulesDemandTwoValuesPerRangeAndKnownWeapons) {
    LoggedWeapon debris;
    auto rules = RulesWithWeapons({{"debris", debris.Weapon}}, {});
    struct Case {
        std::vector<int32_t> Count;
        std::vector<int32_t> Distance;
        std::vector<std::string> Names;
        bool Loads;
    };
    // Refused are a range with one value or none, a reversed range such as 5, 2, and a weapon name
    // the rules lack. Debris finds debris, so case does not matter.
    const Case cases[] = {
        {{3, 10}, {2048, 5120}, {"Debris"}, true}, {{3}, {2048, 5120}, {"Debris"}, false},
        {{3, 10}, {}, {"Debris"}, false},          {{3, 10}, {2048, 5120}, {"Rubble"}, false},
        {{5, 2}, {2048, 5120}, {"Debris"}, false}, {{3, 10}, {5120, 2048}, {"Debris"}, false},
    };
    for (const Case& c : cases) {
        WeaponVolleyComponentConfig config;
        config.VolleyCount = c.Count;
        config.VolleyDistance = c.Distance;
        config.WeaponNames = c.Names;
        if (c.Loads) {
            config.RuleSetLoaded(*rules, RuleSetHookOwner{});
            EXPECT_EQ(config.Weapons(), std::vector<const WeaponDefinition*>{debris.Weapon.get()});
        } else {
            EXPECT_THROW(config.RuleSetLoaded(*rules, RuleSetHookOwner{}), ContentError);
        }
    }
}

TEST(DamageStateWeaponTests, ItDetonatesWhenTheStateRisesToTheThreshold) {
    using S = DamageState;
    struct Step {
        S From;
        S To;
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        bool FireOnce;
        bool Named;
        std::size_t Detonations;
    };
    // A detonation needs a previous state below the threshold and a new one at or above it.
    // Scratched to Battered, 2 to 8, therefore counts, while Battered to Crippled, 8 to 16, does
    // not.
    const Case cases[] = {
        {"2 to 16 crosses 8", {{S::Scratched, S::Crippled}}, false, true, 1},
        {"8 to 16 starts at it", {{S::Battered, S::Crippled}}, false, true, 0},
        {"falling does not", {{S::Crippled, S::Scratched}}, false, true, 0},
        {"two crossings", {{S::Scratched, S::Battered}, {S::Intact, S::Wrecked}}, false, true, 2},
        {"fire once", {{S::Scratched, S::Battered}, {S::Intact, S::Wrecked}}, true, true, 1},
        {"no weapon named", {{S::Scratched, S::Crippled}}, false, false, 0},
    };
    for (const Case& c : cases) {
        RulesWorld w;
        w.Start();
        LoggedWeapon leak;
        DamageStateWeaponConfig config;
        config.FireOnce = c.FireOnce;
        if (c.Named) config.SetWeapon(leak.Weapon.get());
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<DamageStateWeapon>(&config));
        SimEntity* unit = w.Unit(w.viewer, Int3Position(2560, 2560, 0), std::move(parts));
        SimEntity* attacker = w.Unit(w.enemy, Int3Position(4608, 2560, 0));
        for (const Step& step : c.Steps) {
            DamageEvent event;
            event.Attacker = attacker;
            event.PreviousState = step.From;
            event.NewState = step.To;
            unit->Get<DamageStateWeapon>().OnDamageStateChanged(*unit, event);
        }
        ASSERT_EQ(leak.Log->Hits.size(), c.Detonations) << c.Name;
        // The impact lies on the damaged unit but names the attacker as firer; the two stand 2048
        // apart, so a mix-up would show.
        for (const auto& hit : leak.Log->Hits) {
            EXPECT_EQ(hit.Target.CenterPosition(), Int3Position(2560, 2560, 0)) << c.Name;
            EXPECT_EQ(hit.Args.firer.get(), attacker) << c.Name;
        }
    }
}

} // namespace WeaponVolleyTests
} // namespace Veltor::Common::Testing
