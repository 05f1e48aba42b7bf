/*
 * Checks how a timed reload counts down and feeds rounds into a named ammo pool. ReloadWorld
 * builds a unit with a pool, optional reload modifiers and the reload component, then runs one
 * frame to set the first count. After that, Steps drives the component's Tick by hand, and the
 * tests compare its countdown with the rounds in the pool. The last test leaves units aside and
 * checks the rules' demand for a single matching pool.
 */
#include "Veltor.Mods.Common/Combat/Weapons/TimedAmmoReload.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponModifierSources.h"

#include "../../Helpers/RulesWorld.h"
#include "../ReactionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace TimedAmmoReloadTests {

// A reload modifier with a fixed percentage. It is listed in the type description under
// ReloadModifierSource as well as deriving from it in C++.
class ReloadPercentPart final : public Object, public ReloadModifierSource {
public:
    explicit ReloadPercentPart(int32_t percent) : percent(percent) {}
    int32_t ReloadPercent() const override { return percent; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ReloadPercentPart>("TimedReloadTestPercent").Interface<ReloadModifierSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t percent;
};

// A unit with a pool of 3 rounds holding `rounds` and the timed reload
// (Interval 3, 1 round a step), its first count set by one frame.
struct ReloadWorld {
    explicit ReloadWorld(int32_t rounds, std::vector<int32_t> percents = {}) {
        pool.PoolName = "shells";
        pool.RoundCapacity = 3;
        pool.StartingRounds = rounds;
        reload.TargetPool = "shells";
        reload.Interval = 3;
        w.Start();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<AmmoPool>(pool));
        for (int32_t p : percents) parts.push_back(std::make_unique<ReloadPercentPart>(p));
        parts.push_back(std::make_unique<TimedAmmoReload>(reload));
        unit = w.Unit(w.viewer, {2048, 2048, 0}, std::move(parts));
        // This frame sets the count without using up a step: with Interval 3 and no modifiers the
        // tests start from 3, not 2.
        w.World().Tick();
    }
    TimedAmmoReload& Reload() const { return unit->Get<TimedAmmoReload>(); }
    int32_t Rounds() const { return unit->Get<AmmoPool>().RoundsLeft(); }
    // Ticks the reload component alone, not the world, so n steps move the count by at most n and
    // nothing else on the unit runs.
    void Steps(int n) const {
        for (int i = 0; i < n; ++i) Reload().Tick(*unit);
    }

    Testing::RulesWorld w;
    AmmoPoolConfig pool;
    TimedAmmoReloadConfig reload;
    SimEntity* unit = nullptr;
};

// Percentages multiply one after another: 3 at 200% is 6, and 6 at 50% is 3 again.
TEST(TimedAmmoReloadTest, TheFirstCountIsTheIntervalScaledByTheReloadModifiers) {
    EXPECT_EQ(ReloadWorld(3).Reload().Countdown(), 3);
    EXPECT_EQ(ReloadWorld(3, {200}).Reload().Countdown(), 6);
    EXPECT_EQ(ReloadWorld(3, {200, 50}).Reload().Countdown(), 3);
}

// From 3, two steps leave 1 and no new round. The third step reaches zero, adds a round and sets
// the count back to 3 at once, so zero is never seen from outside. Three more steps fill the pool,
// and further ones add nothing.
TEST(TimedAmmoReloadTest, ARoundComesOnTheStepFromOneToZeroAndTheCountStartsOver) {
    ReloadWorld r(1);
    r.Steps(2);
    EXPECT_EQ(r.Reload().Countdown(), 1);
    EXPECT_EQ(r.Rounds(), 1);
    r.Steps(1);
    EXPECT_EQ(r.Rounds(), 2);
    EXPECT_EQ(r.Reload().Countdown(), 3);
    r.Steps(3);
    EXPECT_EQ(r.Rounds(), 3);
    r.Steps(5);
    EXPECT_EQ(r.Rounds(), 3) << "full";
}

// Filling the pool at count 1 freezes it there for all ten steps. Taking a round does not restart
// the interval, so a single step is enough to bring the next one.
TEST(TimedAmmoReloadTest, AFullPoolHoldsTheCountAndAShotResumesItWhereItStood) {
    ReloadWorld r(2);
    r.Steps(2);
    ASSERT_EQ(r.Reload().Countdown(), 1);
    r.unit->Get<AmmoPool>().GiveAmmo(*r.unit, 1);
    r.Steps(10);
    EXPECT_EQ(r.Reload().Countdown(), 1);
    r.unit->Get<AmmoPool>().TakeAmmo(*r.unit, 1);
    r.Steps(1);
    EXPECT_EQ(r.Rounds(), 3);
}

// A round is tied to the step from 1 to 0, not to a count that is merely low. Set to 0, the count
// goes to -5 in five steps, and from -4 to -9, while the pool stays empty.
TEST(TimedAmmoReloadTest, ACountAtZeroOrBelowKeepsFallingWithoutRounds) {
    for (int32_t start : {0, -4}) {
        ReloadWorld r(0);
        r.Reload().SetCountdown(start);
        r.Steps(5);
        EXPECT_EQ(r.Reload().Countdown(), start - 5);
        EXPECT_EQ(r.Rounds(), 0);
    }
}

TEST(TimedAmmoReloadTest, ThePauseHoldsTheCountAndTheNoticeRestartsItWhenAsked) {
    ReloadWorld paused(0);
    // Rebuilt with a pausing condition: the second condition holds the count.
    paused.reload.SecondFlagExpression = std::make_shared<FlagExpression>("hold");
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<AmmoPool>(paused.pool));
    parts.push_back(std::make_unique<TimedAmmoReload>(paused.reload));
    SimEntity* held = paused.w.Unit(paused.w.viewer, {2048, 2048, 0}, std::move(parts));
    paused.w.World().Tick();
    auto& reload = held->Get<TimedAmmoReload>();
    // The flag makes the second condition true and holds the count. The token is kept because
    // revoking needs it, and the count then goes on from where it stopped.
    const int32_t token = held->GrantFlag("hold");
    const int32_t before = reload.Countdown();
    reload.Tick(*held);
    EXPECT_EQ(reload.Countdown(), before);
    held->RevokeFlag(token);
    reload.Tick(*held);
    EXPECT_EQ(reload.Countdown(), before - 1);

    for (bool restart : {false, true}) {
        ReloadWorld r(0);
        // Changed after the unit was built and still effective, because the component consults
        // this config when the notice arrives. Two steps have brought the count from 3 to 1; the
        // notice either puts it back to 3 or leaves it.
        r.reload.RestartOnNotice = restart;
        r.Steps(2);
        r.Reload().OnNotice();
        EXPECT_EQ(r.Reload().Countdown(), restart ? 3 : 1);
    }
}

// No pool and two pools of the name are both refused with a ContentError. The "rockets" pool is
// present in each case, which shows that pools of another name neither satisfy the check nor upset
// it. The reload precedes the pools in the list, so the check can't depend on their order.
TEST(TimedAmmoReloadTest, TheRulesAskForExactlyOnePoolOfTheTargetName) {
    for (int pools : {0, 1, 2}) {
        auto reload = std::make_shared<TimedAmmoReloadConfig>();
        reload->TargetPool = "shells";
        std::vector<std::shared_ptr<ComponentConfig>> configs{reload};
        for (int i = 0; i < pools; ++i) {
            auto pool = std::make_shared<AmmoPoolConfig>();
            pool->PoolName = "shells";
            configs.push_back(pool);
        }
        auto other = std::make_shared<AmmoPoolConfig>();
        other->PoolName = "rockets";
        configs.push_back(other);
        if (pools == 1)
            EXPECT_NO_THROW(Testing::RulesWithWeapons({}, configs));
        else
            EXPECT_THROW(Testing::RulesWithWeapons({}, configs), ContentError) << pools;
    }
}

} // namespace TimedAmmoReloadTests
} // namespace Veltor::Common
