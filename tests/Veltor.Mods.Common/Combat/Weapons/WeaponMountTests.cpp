/*
 * Tests weapon mounts from configuration to impact. The first tests resolve a mount's weapon name
 * against a weapon table and check the limits on burst, delays and reload. The rest use
 * ShooterWorld, which builds a shooter and a victim from configs, then drives time through
 * FireFor: a firing attempt, a world tick, a step of the clock. An AttackRecorder on the shooter
 * stamps shots with that clock, so expected timings are plain lists of ticks. Since parts are
 * fixed when Build runs, configs are completed before it, while modifiers and turret are adjusted
 * on the built unit.
 */
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"

#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Errors.h"

#include "../AttackWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace WeaponMountTests {

using namespace Testing;

// A burst of n shots has n - 1 gaps. It takes either one delay for all of them or exactly one per
// gap, so a burst of 3 accepts {4} and {5, 8} but not {5, 8, 2}. A single shot needs no delay.
// Burst and reload must both be at least 1.
TEST(WeaponMountConfig, TheRulesCheckNamesTheWeapon) {
    struct Case {
        const char* name;
        int32_t burst;
        std::vector<int32_t> delays;
        int32_t reload;
        const char* weaponName; // as the mount gives it
        bool fails;
    } cases[] = {
        {"a name in another case", 3, {5, 8}, 10, "Cannon", false},
        {"one delay for every gap", 3, {4}, 10, "cannon", false},
        {"one shot, no delays", 1, {}, 1, "cannon", false},
        {"an unknown weapon", 1, {}, 1, "mortar", true},
        {"three delays for two gaps", 3, {5, 8, 2}, 10, "cannon", true},
        {"no delay for a burst", 2, {}, 10, "cannon", true},
        {"a burst of no shots", 0, {5}, 10, "cannon", true},
        {"no reload", 1, {}, 0, "cannon", true},
    };
    for (const Case& c : cases) {
        auto weapon = std::make_shared<WeaponDefinition>();
        weapon->Burst = c.burst;
        weapon->BurstDelays = c.delays;
        weapon->ReloadDelay = c.reload;
        weapon->Range = WorldLength(2048);
        RuleSet::WeaponTable table;
        table.Add("cannon", weapon);
        WeaponMountConfig config;
        config.WeaponName = c.weaponName;
        if (!c.fails) {
            // With no descriptor there are no range defaults to apply, so ModifiedRange equals the
            // weapon's own range.
            config.ResolveWeapon(table, nullptr);
            EXPECT_EQ(config.Definition.get(), weapon.get()) << c.name;
            EXPECT_EQ(config.ModifiedRange, WorldLength(2048)) << c.name;
            continue;
        }
        try {
            config.ResolveWeapon(table, nullptr);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ContentError& error) {
            // The message has to contain the weapon's name, so that a content author can find the
            // faulty entry.
            EXPECT_NE(std::string(error.what()).find(c.weaponName), std::string::npos)
                << c.name << ": " << error.what();
        }
        // A failed check must not leave a half-resolved config behind: Definition stays null even
        // where the name itself was found.
        EXPECT_EQ(config.Definition, nullptr) << c.name;
    }
}

// A config that offers its range percentage before any unit exists, which is what lets
// ResolveWeapon work out a range from the descriptor alone. Components made from it are ordinary
// TestModifiers.
class RangeDefault final : public MadeBy, public RangeModifierDefault {
public:
    explicit RangeDefault(int32_t percent)
        : MadeBy([] { return std::make_unique<TestModifiers>(); }), percent_(percent) {}
    int32_t DefaultRangePercent() const override { return percent_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<RangeDefault>("TestRangeDefault").Base<MadeBy>().Interface<RangeModifierDefault>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t percent_;
};

// Both defaults apply, one on top of the other: 3000 at 150% is 4500, and 4500 at 50% is 2250.
TEST(WeaponMountConfig, TheModifiedRangeTakesTheDescriptorsRangeDefaults) {
    auto descriptor = EntityDescriptor::FromConfigs(
        "tank", {std::make_shared<RangeDefault>(150), std::make_shared<RangeDefault>(50)});
    RuleSet::WeaponTable table;
    auto weapon = std::make_shared<WeaponDefinition>();
    weapon->Range = WorldLength(3000);
    table.Add("gun", weapon);
    WeaponMountConfig config;
    config.WeaponName = "gun";
    config.ResolveWeapon(table, descriptor.get());
    EXPECT_EQ(config.ModifiedRange, WorldLength(2250));
}

const Int3Position ShooterAt(1536, 1536, 0);
const Int3Position VictimAt(1536 + 3072, 1536, 0);

// Build must come first: until then shooter_ and victim_ are null and the accessors can't be used.
// Kinds are registered before the world starts, and the two units are looked up after it.
struct ShooterWorld {
    // A shooter with the mount configurations (and a recorder, a modifier
    // component and a turret) and a victim three cells east.
    void Build(std::vector<std::shared_ptr<ComponentConfig>> parts, Int3Position victimAt = VictimAt) {
        // The recorder keeps this address and reads the clock at each shot, so the ShooterWorld
        // must not be moved or copied once built.
        int32_t* clock = &clock_;
        parts.push_back(Made([clock] { return std::make_unique<AttackRecorder>(clock); }));
        parts.push_back(Made([] { return std::make_unique<TestModifiers>(); }));
        parts.push_back(Made([] { return std::make_unique<TestTurret>("primary"); }));
        parts.push_back(Made([] { return std::make_unique<TestBarrelOffset>(); }));
        AddArmedKind(w_, "shooter", ShooterAt, std::move(parts));
        AddArmedKind(w_, "victim", victimAt, {}, 1000000);
        w_.Start();
        shooter_ = w_.Described("shooter", w_.viewer);
        victim_ = w_.Described("victim", w_.enemy);
    }
    CommandTarget Target() const { return CommandTarget::Entity(victim_->shared_from_this()); }
    // Picks the mount by its place among the shooter's mounts, which the tests rely on being the
    // order of the configs given to Build. An index past the end throws.
    WeaponMount& Mount(std::size_t i = 0) const {
        std::size_t n = 0;
        for (WeaponMount& mount : shooter_->All<WeaponMount>())
            if (n++ == i) return mount;
        throw IndexOutOfRangeError("mount");
    }
    AttackRecorder& Recorder() const { return shooter_->Get<AttackRecorder>(); }
    TestModifiers& Modifiers() const { return shooter_->Get<TestModifiers>(); }
    // Each tick: the mount tries to fire, then the world ticks.
    void FireFor(int32_t ticks, std::size_t mount = 0) {
        for (int32_t i = 0; i < ticks; ++i) {
            // The attempt precedes the tick, so a shot fired at once in the first round is stamped
            // 0. A shot released during the world's tick carries the same number, as the clock
            // moves last. Ticking the world directly leaves the clock alone, and a later FireFor
            // goes on from the old value.
            Mount(mount).TryFire(*shooter_, nullptr, Target());
            w_.World().Tick();
            ++clock_;
        }
    }
    // Shots of the same tick appear once each, so the list shows the number of shots as well as
    // their times.
    std::vector<int32_t> ShotTicks() const {
        std::vector<int32_t> ticks;
        for (const AttackRecorder::Shot& shot : Recorder().Shots) ticks.push_back(shot.Tick);
        return ticks;
    }
    static std::shared_ptr<WeaponDefinition> Weapon(int32_t burst, std::vector<int32_t> delays, int32_t reload) {
        auto weapon = HittingWeapon(5, 1);
        weapon->Burst = burst;
        weapon->BurstDelays = std::move(delays);
        weapon->ReloadDelay = reload;
        return weapon;
    }

    RulesWorld w_;
    int32_t clock_ = 0;
    SimEntity* shooter_ = nullptr;
    SimEntity* victim_ = nullptr;
};

// The test framework makes a new fixture for each test, so each starts with an unbuilt world and
// the clock at 0.
class WeaponMountTest : public ::testing::Test, public ShooterWorld {};

// With delays {5, 8} and reload 20 the shots fall at 0, 0 + 5 = 5 and 5 + 8 = 13; the next burst
// opens at 13 + 20 = 33. The modifier touches the reload only: at 50% the third case waits 10
// ticks between bursts but still 3 within one. In the last case 10% of 1 would round down to
// nothing, and the minimum of one tick keeps it at a shot per tick.
TEST_F(WeaponMountTest, BurstsFollowTheirDelaysThenTheReload) {
    struct Case {
        const char* name;
        int32_t burst;
        std::vector<int32_t> delays;
        int32_t reload;
        int32_t reloadPercent;
        int32_t ticks;
        std::vector<int32_t> shots;
    } cases[] = {
        {"one delay per gap", 3, {5, 8}, 20, 100, 40, {0, 5, 13, 33, 38}},
        {"one delay between all shots", 3, {4}, 20, 100, 40, {0, 4, 8, 28, 32, 36}},
        {"the reload after modifiers", 2, {3}, 20, 50, 40, {0, 3, 13, 16, 26, 29, 39}},
        {"a reload of at least one tick", 1, {}, 1, 10, 5, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        // A world of its own for each case, so no reload or clock value carries over.
        ShooterWorld s;
        s.Build({MountOf(Weapon(c.burst, c.delays, c.reload))});
        s.Modifiers().Reload = c.reloadPercent;
        s.FireFor(c.ticks);
        EXPECT_EQ(s.ShotTicks(), c.shots) << c.name;
    }
}

TEST_F(WeaponMountTest, ABurstEndsWithTheReloadNoticeAndAFullIdleTimeRefillsIt) {
    Build({MountOf(Weapon(3, {2}, 10))});
    WeaponMount& mount = Mount();
    FireFor(3); // shots at 0 and 2
    EXPECT_EQ(mount.BurstLeft(), 1);
    // Idle for the whole reload delay: the spent burst starts afresh.
    for (int i = 0; i < 10; ++i) w_.World().Tick();
    FireFor(1);
    // Refilled to 3 and one shot fired, which leaves 2. Without the refill this shot would have
    // been the last of the old burst.
    EXPECT_EQ(mount.BurstLeft(), 2);
    EXPECT_EQ(Recorder().Shots.size(), 3u);
    // The clock runs from 4 to 33 here. The current burst ends at 7 and the next, opened at 17,
    // ends at 21, which gives the two reload notices counted below. The refill through idleness
    // adds none.
    FireFor(30);
    const std::vector<std::string>& lines = Recorder().Lines;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "reload"), 2);
    // The aiming notice comes before the shot it belongs to.
    EXPECT_EQ(lines[0], "aim");
    EXPECT_EQ(lines[1], "shot 0");
}

// FireFor(1) makes a single attempt, so the mount must keep firing while the delay is zero. It
// stops when the burst is spent and the reload takes the place of the delay.
TEST_F(WeaponMountTest, AZeroDelayFiresSeveralShotsInOneTick) {
    Build({MountOf(Weapon(4, {0}, 30))});
    FireFor(1);
    EXPECT_EQ(ShotTicks(), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(Mount().FireDelayLeft(), 29); // the reload, less the tick that ran
}

TEST_F(WeaponMountTest, BarrelsAlternateOrFollowTheBurst) {
    auto single = MountOf(Weapon(1, {}, 1));
    single->BarrelOffsets = {Int3Offset(0, 10, 0), Int3Offset(0, 20, 0)};
    auto burst = MountOf(Weapon(3, {1}, 10));
    burst->BarrelOffsets = single->BarrelOffsets;
    // Gives the second mount a group apart from the first one's.
    burst->GroupName = "secondary";
    Build({single, burst});
    // The mounts fire in turn, not together, so the shared recorder holds four shots of the first
    // followed by three of the second.
    FireFor(4, 0);
    FireFor(3, 1);
    std::vector<int32_t> barrels;
    for (const AttackRecorder::Shot& shot : Recorder().Shots) barrels.push_back(shot.BarrelY);
    // Burst of 1: 10, 20, 10, 20. Burst of 3: BurstLeft 3, 2, 1 mod 2 -> 20, 10, 20.
    EXPECT_EQ(barrels, (std::vector<int32_t>{10, 20, 10, 20, 20, 10, 20}));
}

// Each obstacle is removed before the next is set up, so every refusal has a single cause. The
// opening check that the mount can fire gives the later refusals their meaning.
TEST_F(WeaponMountTest, DisabledPausedTurretAndRangesStopTheFire) {
    auto weapon = Weapon(1, {}, 5);
    weapon->MinRange = WorldLength(1024);
    Build({MountOf(weapon, "!off", "pause")});
    WeaponMount& mount = Mount();
    const CommandTarget target = Target();
    EXPECT_TRUE(mount.CanFire(*shooter_, target));

    const int32_t off = shooter_->GrantFlag("off");
    EXPECT_TRUE(mount.IsDisabled());
    EXPECT_TRUE(mount.IsCoolingDown()); // disabled reads as reloading
    EXPECT_FALSE(mount.CanFire(*shooter_, target));
    shooter_->RevokeFlag(off);

    const int32_t pause = shooter_->GrantFlag("pause");
    // Unlike a disabled mount, a paused one does not read as reloading, though it refuses to fire
    // just the same.
    EXPECT_FALSE(mount.IsCoolingDown());
    EXPECT_FALSE(mount.CanFire(*shooter_, target));
    shooter_->RevokeFlag(pause);

    shooter_->Get<TestTurret>().OnTarget = false;
    EXPECT_FALSE(mount.CanFire(*shooter_, target));
    shooter_->Get<TestTurret>().OnTarget = true;

    Modifiers().Range = 50; // 2.5 cells: the victim is out of range
    // Half of the full 5120. The victim stands 3072 away, so it is in reach at 100% and out of it
    // at 50%.
    EXPECT_EQ(mount.MaximumRange(), WorldLength(2560));
    EXPECT_FALSE(mount.CanFire(*shooter_, target));
    Modifiers().Range = 100;

    // Inside the minimum range, though well inside the maximum one.
    const CommandTarget near = CommandTarget::Position(ShooterAt + Int3Offset(512, 0, 0));
    EXPECT_FALSE(mount.CanFire(*shooter_, near));
    EXPECT_TRUE(mount.CanFire(*shooter_, CommandTarget::Position(ShooterAt + Int3Offset(2048, 0, 0))));
}

TEST_F(WeaponMountTest, ADisabledMountStandsStillAndTheReloadingFlagFollowsTheReload) {
    auto config = MountOf(Weapon(1, {}, 4), "!off");
    config->ReloadingFlagName = "reloading";
    config->KickDistance = WorldLength(30);
    Build({config});
    WeaponMount& mount = Mount();
    FireFor(1);
    EXPECT_EQ(mount.CurrentKick(), WorldLength(21)); // 30 less one tick's recovery of 9
    EXPECT_EQ(mount.FireDelayLeft(), 3);
    // Looks at the unit's own flag levels, not only at the mount's token, to show that the flag
    // was really granted.
    const int32_t* level = shooter_->FlagLevels().Find("reloading");
    ASSERT_NE(level, nullptr);
    EXPECT_GT(*level, 0);

    const int32_t off = shooter_->GrantFlag("off");
    // Neither the reload nor the recoil moves while the mount is disabled, but the reloading flag
    // is given back. Five ticks would otherwise have finished the remaining three.
    for (int i = 0; i < 5; ++i) w_.World().Tick();
    EXPECT_EQ(mount.FireDelayLeft(), 3);
    EXPECT_EQ(mount.CurrentKick(), WorldLength(21));
    EXPECT_EQ(mount.ReloadingToken(), NoFlagToken);
    shooter_->RevokeFlag(off);

    for (int i = 0; i < 3; ++i) w_.World().Tick();
    EXPECT_EQ(mount.FireDelayLeft(), 0);
    // The token is checked one tick after the count reaches zero, so the test does not demand that
    // both change in the same tick.
    w_.World().Tick();
    EXPECT_EQ(mount.ReloadingToken(), NoFlagToken);
}

TEST_F(WeaponMountTest, ALaunchDelayHoldsTheShotAndTheMuzzleFollowsTheTurret) {
    // A reload of 50 outlasts the four ticks fired below, so just one shot is ever waiting in
    // DelayedShots.
    auto config = MountOf(Weapon(1, {}, 50));
    config->LaunchDelay = 3;
    config->BarrelOffsets = {Int3Offset(100, 0, 0)};
    Build({config});
    TestTurret& turret = shooter_->Get<TestTurret>();
    turret.Yaw = TurnAngle(256);
    turret.Offset = Int3Offset(0, 0, 50);
    shooter_->Get<TestBarrelOffset>().Offset = Int3Offset(20, 0, 0);
    WeaponMount& mount = Mount();
    // Turned a quarter by the turret: forward 120 (barrel and body offset)
    // points along the turret's yaw.
    const Int3Offset muzzle = mount.BarrelWorldOffset(*shooter_, mount.Barrels()[0]);
    EXPECT_EQ(muzzle, Int3Offset(120, 0, 0).Rotate(IntRotation::FromYaw(TurnAngle(256))) + Int3Offset(0, 0, 50));
    EXPECT_EQ(mount.BarrelWorldRotation(*shooter_, mount.Barrels()[0]).Yaw(), TurnAngle(256));

    FireFor(1);
    EXPECT_TRUE(Recorder().Shots.empty());
    EXPECT_EQ(mount.DelayedShots().size(), 1u);
    FireFor(3);
    // The delay of 3 is counted down by the world ticks at clock 0, 1 and 2, and the shot leaves
    // in the third of them.
    EXPECT_EQ(ShotTicks(), (std::vector<int32_t>{2}));
    EXPECT_TRUE(mount.DelayedShots().empty());
}

// Keeps the launch arguments and makes no projectile.
class KeptLaunches final : public ProjectileDefinition {
public:
    std::unique_ptr<WorldEffect> Create(const ProjectileArgs& args) const override {
        // Stores a copy, callbacks included, so CurrentSource can still be called after the run is
        // over.
        Launches.push_back(args);
        return nullptr;
    }
    mutable std::vector<ProjectileArgs> Launches;
};

TEST_F(WeaponMountTest, TheLaunchAimsWithTheWeaponsOffsetsAndRecoils) {
    auto weapon = Weapon(3, {1}, 10);
    weapon->AimsAtCenter = false;
    weapon->FirstBurstTargetOffset = Int3Offset(100, 0, 0);
    // Added once more for each shot after the first, on top of the first offset: the third shot
    // carries it twice.
    weapon->FollowingBurstTargetOffset = Int3Offset(0, 10, 0);
    auto kept = std::make_shared<KeptLaunches>();
    weapon->projectile = kept;
    auto config = MountOf(weapon);
    config->KickDistance = WorldLength(40);
    Build({config});
    Modifiers().Damage = 120;
    Modifiers().Range = 110;
    FireFor(3);
    // An assertion that ends the test, because the loop below indexes three launches.
    ASSERT_EQ(kept->Launches.size(), 3u);
    EXPECT_TRUE(w_.World().Effects().empty()); // nothing made, nothing added
    for (int32_t k = 0; k < 3; ++k) {
        const ProjectileArgs& args = kept->Launches[static_cast<std::size_t>(k)];
        // Forward 100 is the world's (0, -100) at yaw 0; each shot moves 10 further.
        EXPECT_EQ(args.PassiveTarget, VictimAt + Int3Offset(10 * k, -100, 0)) << k;
        EXPECT_EQ(args.Firer.get(), shooter_);
        EXPECT_EQ(args.Target.TargetEntity().get(), victim_);
        // One modifier component on the shooter gives a list of one percentage. The values are
        // passed on with the launch, not multiplied together beforehand.
        EXPECT_EQ(*args.DamageModifiers, (std::vector<int32_t>{120}));
        EXPECT_EQ(args.RangeModifiers, (std::vector<int32_t>{110}));
        EXPECT_EQ(args.Facing, TurnAngle(0));
    }
    // The first shot left from the barrel itself; later ones from a barrel
    // pushed back by the recoil still left of the one before.
    EXPECT_EQ(kept->Launches[0].Source, ShooterAt);
    // The first shot sets the kick to 40 and one tick recovers 9, so 31 are left when the second
    // leaves.
    EXPECT_EQ(kept->Launches[1].Source, ShooterAt + Int3Offset(-31, 0, 0));
    EXPECT_EQ(kept->Launches[2].CurrentSource(), ShooterAt + Int3Offset(-31, 0, 0));
    // The kick is set anew by each shot, not added up: 40 less 9 after the third shot, just as
    // after the first.
    EXPECT_EQ(Mount().CurrentKick(), WorldLength(31));
}

TEST_F(WeaponMountTest, AShotDamagesItsTargetWithTheDamageModifiers) {
    auto weapon = HittingWeapon(5, 40);
    // Long enough that only one shot falls within the three ticks, so the victim's list holds a
    // single hit.
    weapon->ReloadDelay = 50;
    Build({MountOf(weapon)});
    Modifiers().Damage = 150;
    FireFor(3);
    // The weapon's damage of 40 at 150%.
    EXPECT_EQ(Taken(victim_), (std::vector<int32_t>{60}));
}

} // namespace WeaponMountTests
} // namespace Veltor::Common
