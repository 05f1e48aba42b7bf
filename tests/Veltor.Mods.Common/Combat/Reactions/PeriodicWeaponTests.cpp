/*
 * Finds the ticks on which a PeriodicWeapon fires, given a delay of 3 and an interval of 5.
 * TimedWorld sets up the config with two logged weapons and a unit that carries the component;
 * FiringTicks ticks that component directly and notes when the first weapon's log grows. One flag
 * can enable the component and another can pause it. The last test covers the lookup of weapon
 * names.
 */
#include "Veltor.Mods.Common/Combat/Reactions/PeriodicWeapon.h"

#include "Veltor.Game/Support/Errors.h"

#include "../ReactionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common::Testing {
namespace PeriodicWeaponTests {

struct TimedWorld {
    explicit TimedWorld(const char* condition = nullptr, const char* pause = nullptr) {
        config->InitialDelay = 3;
        config->Interval = 5;
        if (condition != nullptr) config->Condition = std::make_shared<FlagExpression>(condition);
        if (pause != nullptr) config->SecondFlagExpression = std::make_shared<FlagExpression>(pause);
        config->EvaluateDefaultConditions();
        config->SetWeapons({first.Weapon.get(), second.Weapon.get()});
        w.Start();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<PeriodicWeapon>(config.get()));
        unit = w.Unit(w.viewer, Int3Position(2560, 1536, 0), std::move(parts));
    }
    // The ticks (1-based) out of count on which the first weapon fired.
    std::vector<int32_t> FiringTicks(int32_t count, std::function<void(int32_t)> before = {}) {
        std::vector<int32_t> ticks;
        for (int32_t t = 1; t <= count; ++t) {
            // Runs ahead of the tick, so a flag granted or revoked at t already counts for tick t.
            if (before) before(t);
            const std::size_t hits = first.Log->Hits.size();
            unit->Get<PeriodicWeapon>().Tick(*unit);
            if (first.Log->Hits.size() > hits) ticks.push_back(t);
        }
        return ticks;
    }

    RulesWorld w;
    std::shared_ptr<PeriodicWeaponConfig> config = std::make_shared<PeriodicWeaponConfig>();
    LoggedWeapon first;
    LoggedWeapon second;
    SimEntity* unit = nullptr;
};

TEST(PeriodicWeaponTests, TheWeaponsFireAfterTheDelayThenEveryIntervalPlusOne) {
    TimedWorld t;
    // The delay of 3 passes on ticks 1 to 3 and the shot falls on 4; an interval of 5 then puts
    // six ticks between shots, so 4 + 6 = 10 and 10 + 6 = 16.
    EXPECT_EQ(t.FiringTicks(16), (std::vector<int32_t>{4, 10, 16}));
    ASSERT_EQ(t.second.Log->Hits.size(), 3u);
    EXPECT_EQ(t.second.Log->Hits[0].Target.CenterPosition(), Int3Position(2560, 1536, 0));
    EXPECT_EQ(t.second.Log->Hits[0].Args.firer.get(), t.unit);
}

TEST(PeriodicWeaponTests, DisabledOrPausedItKeepsItsCountdown) {
    // Paused on ticks 2..4: the countdown resumes where it stood.
    TimedWorld paused(nullptr, "hold");
    int32_t token = 0;
    auto hold = [&](int32_t tick) {
        if (tick == 2) token = paused.unit->GrantFlag("hold");
        if (tick == 5) paused.unit->RevokeFlag(token);
    };
    // Ticks 1, 5 and 6 use up the delay of 3, so the first shot falls on 7 instead of 4, and the
    // next one six ticks later on 13.
    EXPECT_EQ(paused.FiringTicks(16, hold), (std::vector<int32_t>{7, 13}));

    TimedWorld off("on");
    EXPECT_EQ(off.FiringTicks(5), std::vector<int32_t>{});
    EXPECT_EQ(off.unit->Get<PeriodicWeapon>().Countdown(), 3);
    // Enabling restarts the delay.
    off.unit->GrantFlag("on");
    EXPECT_EQ(off.FiringTicks(4), (std::vector<int32_t>{4}));
}

TEST(PeriodicWeaponTests, AnUnknownWeaponNameStopsTheRules) {
    LoggedWeapon pulse;
    PeriodicWeaponConfig config;
    // Both spellings resolve to the weapon registered as pulse, so case does not matter, and a
    // repeated name stays in the list twice.
    config.WeaponNames = {"PULSE", "pulse"};
    auto rules = RulesWithWeapons({{"pulse", pulse.Weapon}}, {});
    config.ResolveWeapons(*rules);
    EXPECT_EQ(config.Weapons(), (std::vector<const WeaponDefinition*>{pulse.Weapon.get(), pulse.Weapon.get()}));
    config.WeaponNames.push_back("spark");
    EXPECT_THROW(config.ResolveWeapons(*rules), ContentError);
}

} // namespace PeriodicWeaponTests
} // namespace Veltor::Common::Testing
