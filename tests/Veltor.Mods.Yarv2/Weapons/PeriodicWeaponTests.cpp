/*
 * Tests a weapon that fires at its own unit's position on a cycle of burst delays and reloads,
 * without being given a target. The fixture is used as a plain local object: a test sets the
 * weapon and config fields, calls Make, and then ticks through ShotFrames or the world itself.
 * Shots are logged with their frame, and the timing is read from that log. Other tests cover an
 * empty pool, the queue of delayed actions, disabling by a flag, the sync hash and the check of a
 * weapon's burst.
 */
#include "Veltor.Mods.Yarv2/Weapons/PeriodicWeapon.h"
#include "Veltor.Mods.Yarv2/Weapons/PeriodicWeaponConfig.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"

#include "Veltor.Mods.Common/Combat/ShotWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace PeriodicWeaponTests {

// Differs from the position Make passes to Start, so a hit here shows that the unit's own place
// was the target.
const Int3Position Spot(3072, 3072, 0);

// A unit with a periodic weapon (and, when asked, an empty ammunition pool
// of the weapon's pool name), its shots logged by the frame they came on
// counted from the first tick.
class PeriodicWeaponTest : public Common::Testing::ShotTest {
public:
    // TestBody is pure virtual in gtest, so a fixture created by hand needs this empty one. It
    // allows a fresh world for each case of a loop, and two worlds side by side in the hash test.
    void TestBody() override {}

    SimEntity& Make(bool emptyPool = false) {
        Start(Int3Position(1536, 1536, 0));
        config_.Weapon = "spark";
        config_.SetResolvedWeapon(&weapon_);
        std::vector<std::unique_ptr<Object>> parts;
        // The component gets the address of config_, which in turn points to weapon_. Tests fill
        // in both before Make, while no weapon exists that could have read the old values.
        parts.push_back(std::make_unique<PeriodicWeapon>(&config_));
        if (emptyPool) {
            poolConfig_.RoundCapacity = 0;
            parts.push_back(std::make_unique<Common::AmmoPool>(poolConfig_));
        }
        SimEntity* unit = w_.Unit(w_.viewer, Spot, std::move(parts));
        // Makes the first tick after Make count as frame 0.
        start_ = w_.World().FrameNumber() + 1;
        return *unit;
    }
    // Returns the shots since the start and not just those of these ticks, because the log is not
    // cleared between calls.
    std::vector<int64_t> ShotFrames(int32_t ticks) {
        for (int32_t i = 0; i < ticks; ++i) w_.World().Tick();
        std::vector<int64_t> frames;
        for (const auto& hit : log_->Hits) frames.push_back(hit.Frame - start_);
        return frames;
    }
    static PeriodicWeapon& Of(SimEntity& e) { return e.Get<PeriodicWeapon>(); }

    using ShotTest::log_;
    using ShotTest::w_;
    using ShotTest::weapon_;
    PeriodicWeaponConfig config_;
    Common::AmmoPoolConfig poolConfig_;
    int64_t start_ = 0;
};

TEST(PeriodicWeapon, ABurstWaitsItsDelaysAndThenTheReload) {
    struct Case {
        const char* name;
        int32_t burst;
        std::vector<int32_t> delays;
        std::vector<int64_t> frames;
    };
    const Case cases[] = {
        {"one delay for every shot", 3, {5}, {0, 6, 12, 33, 39}},
        {"a delay per shot", 3, {2, 4}, {0, 3, 8, 29, 32, 37}},
        {"a single shot", 1, {}, {0, 21, 42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeriodicWeaponTest t;
        t.weapon_.Burst = c.burst;
        t.weapon_.BurstDelays = c.delays;
        t.weapon_.ReloadDelay = 20;
        SimEntity& unit = t.Make();
        // A delay of n puts n + 1 frames between shots: with 5 the burst falls on 0, 6 and 12, and
        // the reload of 20 starts the next at 12 + 21 = 33. Delays of 2 and 4 give gaps of 3 and
        // 5. The 45 ticks cover frames 0 to 44, so a shot due on 45 does not appear.
        EXPECT_EQ(t.ShotFrames(45), c.frames);
        ASSERT_FALSE(t.log_->Hits.empty());
        EXPECT_EQ(t.log_->Hits[0].Target.CenterPosition(), Spot);
        EXPECT_EQ(t.log_->Hits[0].Args.firer.get(), &unit);
    }
}

TEST(PeriodicWeapon, AnEmptyPoolSkipsTheShotAndLeavesTheBurst) {
    PeriodicWeaponTest t;
    t.weapon_.Burst = 3;
    SimEntity& unit = t.Make(true);
    // Makes sure the weapon has found the pool, so that the missing shots can be put down to its
    // being empty.
    ASSERT_NE(PeriodicWeaponTest::Of(unit).Pool(), nullptr);
    EXPECT_TRUE(t.ShotFrames(10).empty());
    // A skipped shot is not counted, so the whole burst is still there after ten ticks.
    EXPECT_EQ(PeriodicWeaponTest::Of(unit).BurstLeft(), 3);
}

TEST(PeriodicWeapon, ADelayedActionRunsOnItsTickAndLeavesTheQueue) {
    PeriodicWeaponTest t;
    PeriodicWeapon& weapon = PeriodicWeaponTest::Of(t.Make());
    std::vector<std::string> ran;
    // A delay of 0 runs inside the call and does not enter the queue, while 1 and 3 run on the
    // first and third tick after it.
    weapon.ScheduleDelayed(0, [&] { ran.push_back("now"); });
    weapon.ScheduleDelayed(1, [&] { ran.push_back("next"); });
    weapon.ScheduleDelayed(3, [&] { ran.push_back("third"); });
    EXPECT_EQ(ran, std::vector<std::string>{"now"});
    EXPECT_EQ(weapon.PendingActions(), 2u);
    t.w_.World().Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "next"}));
    EXPECT_EQ(weapon.PendingActions(), 1u);
    t.w_.World().Tick();
    t.w_.World().Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "next", "third"}));
    EXPECT_EQ(weapon.PendingActions(), 0u);
}

TEST(PeriodicWeapon, TheAfterFireSoundWaitsInTheQueueOnceTheBurstIsDone) {
    PeriodicWeaponTest t;
    t.weapon_.Burst = 2;
    t.weapon_.BurstDelays = {1};
    t.weapon_.ReloadDelay = 30;
    t.weapon_.AfterFireSound = {"clank"};
    t.weapon_.AfterFireSoundDelay = 3;
    PeriodicWeapon& weapon = PeriodicWeaponTest::Of(t.Make());
    // A delay of 1 puts the shots on frames 0 and 2. Two ticks show only the first; the third
    // brings the second shot and, with it, the sound's entry in the queue. The reload of 30 keeps
    // the next burst out of the way.
    EXPECT_EQ(t.ShotFrames(2).size(), 1u);
    EXPECT_EQ(weapon.PendingActions(), 0u) << "the burst is not done";
    EXPECT_EQ(t.ShotFrames(1).size(), 2u);
    EXPECT_EQ(weapon.PendingActions(), 1u);
    t.ShotFrames(3);
    EXPECT_EQ(weapon.PendingActions(), 0u);
}

TEST(PeriodicWeapon, ADisabledWeaponHoldsFireButItsDelayedActionsRunOn) {
    PeriodicWeaponTest t;
    t.config_.Condition = std::make_shared<FlagExpression>("armed");
    SimEntity& unit = t.Make();
    PeriodicWeapon& weapon = PeriodicWeaponTest::Of(unit);
    int ran = 0;
    // Nothing grants "armed" here, so the weapon stays disabled throughout, yet the action due on
    // the second tick still runs, and only once.
    weapon.ScheduleDelayed(2, [&] { ++ran; });
    EXPECT_TRUE(t.ShotFrames(5).empty());
    EXPECT_TRUE(weapon.IsDisabled());
    EXPECT_EQ(ran, 1);
}

TEST(PeriodicWeapon, EnablingAgainRestartsTheCycleUnlessTold) {
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset);
        PeriodicWeaponTest t;
        t.config_.ResetOnEnable = reset;
        t.config_.Condition = std::make_shared<FlagExpression>("armed");
        SimEntity& unit = t.Make();
        PeriodicWeapon& weapon = PeriodicWeaponTest::Of(unit);
        // Set while the weapon is still disabled, to values that a restarted cycle has to
        // overwrite. Without a reset the tick only takes 40 down to 39 and the burst stays at 0.
        weapon.SetFireDelay(40);
        weapon.SetBurstLeft(0);
        int32_t token = NoFlagToken;
        ConditionalComponent::ObtainFlag(unit, "armed", token);
        t.w_.World().Tick();
        EXPECT_FALSE(weapon.IsDisabled());
        // A reset fires on the first tick and reloads (a burst of one,
        // reload 1); without one the countdown goes on.
        EXPECT_EQ(t.log_->Hits.size(), reset ? 1u : 0u);
        EXPECT_EQ(weapon.FireDelay(), reset ? 1 : 39);
        EXPECT_EQ(weapon.BurstLeft(), reset ? 1 : 0);
    }
}

TEST(PeriodicWeaponSyncHash, DesyncIsDetected) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*change)(PeriodicWeapon&);
    };
    const Case cases[] = {
        {"the fire delay", [](PeriodicWeapon& w) { w.SetFireDelay(w.FireDelay() + 7); }},
        {"the shots left", [](PeriodicWeapon& w) { w.SetBurstLeft(w.BurstLeft() + 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeriodicWeaponTest first, second;
        for (PeriodicWeaponTest* t : {&first, &second}) {
            t->weapon_.Burst = 3;
            t->weapon_.ReloadDelay = 50;
        }
        first.Make();
        SimEntity& changed = second.Make();
        first.ShotFrames(2);
        second.ShotFrames(2);
        ASSERT_EQ(first.w_.World().SyncHash(), second.w_.World().SyncHash());
        // The worlds agreed just above, and one field of one of them changes here. Both then tick
        // once, so a different hash can be traced to that field.
        c.change(PeriodicWeaponTest::Of(changed));
        first.ShotFrames(1);
        second.ShotFrames(1);
        EXPECT_NE(first.w_.World().SyncHash(), second.w_.World().SyncHash()) << "the hash misses " << c.name;
    }
}

TEST(PeriodicWeaponRules, TheBurstNeedsAShotAndADelayForEveryShotButTheLast) {
    struct Case {
        int32_t burst;
        std::vector<int32_t> delays;
        bool loads;
    };
    const Case cases[] = {
        {0, {5}, false}, {1, {}, true}, {3, {5}, true}, {3, {2, 4}, true}, {4, {2, 4}, false}, {3, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.burst << " shots, " << c.delays.size() << " delays");
        WeaponDefinition weapon;
        weapon.Burst = c.burst;
        weapon.BurstDelays = c.delays;
        try {
            // A single delay serves a burst of any greater length; otherwise there has to be
            // exactly one fewer than there are shots. So 3 shots take 1 or 2 delays, 4 shots with
            // 2 are refused, and one shot needs none.
            PeriodicWeaponConfig::CheckBurst(weapon);
            EXPECT_TRUE(c.loads);
        } catch (const ContentError& error) {
            EXPECT_FALSE(c.loads);
            EXPECT_NE(std::string(error.what()).find("PeriodicWeapon"), std::string::npos) << error.what();
        }
    }
}

} // namespace PeriodicWeaponTests
} // namespace Veltor::Yarv2
