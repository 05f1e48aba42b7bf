/*
 * Gives a gunner an ammunition pool and some mounts, then checks the round count, the answers to
 * giving and taking, and the flag tokens that mirror the count. Each test builds a PoolScene,
 * which registers both kinds and starts the world before it looks up the two entities. Shots go
 * through a mount's own fire call and two world ticks, so the launch test covers the whole way
 * from a shot to the rounds it costs.
 */
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"

#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "../AttackWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AmmoPoolTests {

using namespace Testing;

const Int3Position GunnerAt(1536, 1536, 0);
const Int3Position TargetAt(1536 + 2048, 1536, 0);

// Each call builds a weapon of its own, so two mounts made here never share a weapon config. Group
// and rounds per shot are what the launch test varies.
std::shared_ptr<WeaponMountConfig> GroupMount(const std::string& group, int32_t roundsPerShot) {
    auto weapon = HittingWeapon(4);
    weapon->ReloadDelay = 1;
    auto mount = MountOf(weapon);
    mount->GroupName = group;
    mount->RoundsPerShot = roundsPerShot;
    return mount;
}

// A gunner with a pool and the mounts given, and a target to shoot at.
struct PoolScene {
    explicit PoolScene(std::shared_ptr<AmmoPoolConfig> pool,
                       std::vector<std::shared_ptr<ComponentConfig>> mounts = {}) {
        // The pool goes behind the mounts, whose order stays as given. The launch test counts on
        // Mount(i) being the i-th mount of that list.
        mounts.push_back(std::move(pool));
        AddArmedKind(w, "gunner", GunnerAt, std::move(mounts));
        AddArmedKind(w, "target", TargetAt, {}, 1000000);
        w.Start();
        gunner = w.Described("gunner", w.viewer);
        target = w.Described("target", w.enemy);
    }
    AmmoPool& Pool() const { return gunner->Get<AmmoPool>(); }
    int32_t Tokens(const std::string& flag) const {
        // A flag without an entry reads as zero tokens, which is what an empty pool is expected to
        // show.
        const int32_t* level = gunner->FlagLevels().Find(flag);
        return level != nullptr ? *level : 0;
    }
    // Counts only weapon mounts, so the pool and other components do not shift the index. Asking
    // past the last mount throws instead of returning a wrong one.
    WeaponMount& Mount(std::size_t i) const {
        std::size_t n = 0;
        for (WeaponMount& mount : gunner->All<WeaponMount>())
            if (n++ == i) return mount;
        throw IndexOutOfRangeError("mount");
    }
    // The mount fires once and the world ticks until its shot has left.
    void Fire(std::size_t i) {
        // A fatal assertion leaves only this helper. If the mount refuses to fire, the ticks are
        // skipped and the calling test goes on to its own round count.
        ASSERT_TRUE(Mount(i).TryFire(*gunner, nullptr, CommandTarget::Entity(target->shared_from_this())));
        w.World().Tick();
        w.World().Tick();
    }

    RulesWorld w;
    SimEntity* gunner = nullptr;
    SimEntity* target = nullptr;
};

std::shared_ptr<AmmoPoolConfig> PoolOf(int32_t capacity, int32_t starting, std::string flag = "round") {
    auto config = std::make_shared<AmmoPoolConfig>();
    config->RoundCapacity = capacity;
    config->StartingRounds = starting;
    config->RoundFlagName = std::move(flag);
    // The first test expects this same 7 as the countdown of a fresh pool, so the two must change
    // together.
    config->RefillInterval = 7;
    return config;
}

TEST(AmmoPoolTests, TheStartingRoundsGiveAFullOrPartlyFilledPool) {
    struct Case {
        int32_t starting;
        int32_t rounds;
    };
    // A negative start means a full pool (-1 gives 4), a start above the capacity is cut to it (9
    // gives 4), and 0 is a real empty start, not an unset value.
    const std::vector<Case> cases = {{-1, 4}, {0, 0}, {3, 3}, {4, 4}, {9, 4}};
    for (const Case& c : cases) {
        PoolScene scene(PoolOf(4, c.starting));
        AmmoPool& pool = scene.Pool();
        EXPECT_EQ(pool.RoundsLeft(), c.rounds) << c.starting;
        EXPECT_EQ(pool.IsFull(), c.rounds == 4) << c.starting;
        EXPECT_EQ(pool.HasRounds(), c.rounds > 0) << c.starting;
        EXPECT_EQ(scene.Tokens("round"), c.rounds) << c.starting;
        EXPECT_EQ(pool.RefillCountdown(), 7);
    }
}

TEST(AmmoPoolTests, GivingAndTakingAnswerWhetherTheyChangedTheCount) {
    struct Case {
        const char* name;
        int32_t starting;
        bool give;
        int32_t amount;
        bool answer;
        int32_t rounds;
    };
    // True means the request was accepted, not that the count moved: taking 0 from 3 answers true
    // and leaves 3. Requests that overshoot are cut short, so giving two billion to 2 ends at the
    // capacity of 5 and taking 7 from 3 ends at 0. Negative amounts are refused both ways.
    const std::vector<Case> cases = {
        {"give to a full pool", 5, true, 1, false, 5},
        {"give a negative amount", 2, true, -1, false, 2},
        {"give part", 2, true, 2, true, 4},
        {"give past the capacity", 2, true, 2000000000, true, 5},
        {"take from an empty pool", 0, false, 1, false, 0},
        {"take a negative amount", 3, false, -2, false, 3},
        {"take part", 3, false, 2, true, 1},
        {"take more than is left", 3, false, 7, true, 0},
        {"take nothing", 3, false, 0, true, 3},
    };
    for (const Case& c : cases) {
        PoolScene scene(PoolOf(5, c.starting));
        AmmoPool& pool = scene.Pool();
        const bool answer = c.give ? pool.GiveAmmo(*scene.gunner, c.amount) : pool.TakeAmmo(*scene.gunner, c.amount);
        EXPECT_EQ(answer, c.answer) << c.name;
        EXPECT_EQ(pool.RoundsLeft(), c.rounds) << c.name;
        EXPECT_EQ(scene.Tokens("round"), c.rounds) << c.name;
        // The pool's own token list is checked beside the gunner's flag level, so neither can
        // drift from the round count unseen.
        EXPECT_EQ(pool.RoundTokens().size(), static_cast<std::size_t>(c.rounds)) << c.name;
    }
}

TEST(AmmoPoolTests, TheFlagHoldsOneTokenPerRound) {
    PoolScene scene(PoolOf(5, 3));
    EXPECT_EQ(scene.Tokens("round"), 3);
    ASSERT_TRUE(scene.Pool().TakeAmmo(*scene.gunner, 2));
    EXPECT_EQ(scene.Tokens("round"), 1);
    // One round is left, and 1 + 4 lands exactly on the capacity of 5.
    ASSERT_TRUE(scene.Pool().GiveAmmo(*scene.gunner, 4));
    EXPECT_EQ(scene.Tokens("round"), 5);
    // Each token the pool still lists must be one the gunner holds. A token kept after its round
    // was taken would fail here.
    for (int32_t token : scene.Pool().RoundTokens()) EXPECT_TRUE(scene.gunner->HasFlagToken(token));
}

TEST(AmmoPoolTests, APoolWithoutAFlagNameHoldsNoTokens) {
    // Starting at -1 fills the pool, so there is a round to take.
    PoolScene scene(PoolOf(3, -1, ""));
    ASSERT_TRUE(scene.Pool().TakeAmmo(*scene.gunner, 1));
    EXPECT_TRUE(scene.Pool().RoundTokens().empty());
    EXPECT_EQ(scene.gunner->FlagLevels().Count(), 0u);
}

TEST(AmmoPoolTests, LaunchesOfListedGroupsTakeTheirRoundsPerShot) {
    auto pool = PoolOf(10, -1);
    pool->WeaponGroups = {"primary", "secondary"};
    // The unlisted group sits between the two listed ones. The count runs 10 - 3 = 7, stays at 7
    // for the second mount, then 7 - 1 = 6.
    PoolScene scene(pool, {GroupMount("primary", 3), GroupMount("tertiary", 1), GroupMount("secondary", 1)});
    scene.Fire(0);
    EXPECT_EQ(scene.Pool().RoundsLeft(), 7);
    scene.Fire(1);
    EXPECT_EQ(scene.Pool().RoundsLeft(), 7) << "a mount of an unlisted group leaves the pool alone";
    scene.Fire(2);
    EXPECT_EQ(scene.Pool().RoundsLeft(), 6);
    EXPECT_EQ(scene.Tokens("round"), 6);
}

} // namespace AmmoPoolTests
} // namespace Veltor::Common
