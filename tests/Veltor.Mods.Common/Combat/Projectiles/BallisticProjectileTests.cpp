/*
 * Fires ballistic shells in a test world and follows them tick by tick to their impact. Settings
 * go into config_ first, Fire then builds a shell from them and adds it to the world, and the log
 * collects what the weapon hits. A shell moves along a leg, may bounce into a further leg, and
 * strikes one tick after its flight has ended, which is why the expected tick counts are one
 * higher than the number of moves. Other tests cover the tilt of the sprite, the random draws and
 * the loading of rules text.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/BallisticProjectile.h"
#include "Veltor.Mods.Common/Combat/Projectiles/BallisticProjectileConfig.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Effects/TrailFadeEffect.h"
#include "Veltor.Mods.Common/Interfaces/ProjectileBlocking.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "../ShotWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace BallisticProjectileTests {

class ShellWall : public Object, public ProjectileBlocking {
public:
    // The shells that meet the wall fly at height 0, well below its top.
    WorldLength BlockingHeight() const override { return WorldLength(500); }
    int32_t BlockedRelations() const override { return 7; }
    bool IsBlockingEnabled() const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ShellWall>("ShellTestWall").Interface<ProjectileBlocking>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

const Int3Position Muzzle(1536, 1536, 0);
const Int3Position Aim(4608, 1536, 0); // 3072 away: six ticks at 512

class BallisticTest : public Testing::ShotTest {
protected:
    // A single speed, so the length of a leg follows from the distance alone; a test that wants a
    // random speed gives two values.
    BallisticTest() { config_.Speed = {WorldLength(512)}; }
    void Start(bool shown = false) { ShotTest::Start(Muzzle, shown); }
    // The facing stays 768, towards Aim, even when a test passes another aim point.
    ProjectileArgs Shot(Int3Position aim = Aim) const { return ShotTest::Shot(aim, TurnAngle(768)); }
    BallisticProjectile& Fire(const ProjectileArgs& args) {
        // The world owns the shell once it is added. The reference is good only until the shell
        // has struck and is removed from the world's effects.
        return Add(std::make_unique<BallisticProjectile>(args, config_));
    }

    BallisticProjectileConfig config_;
};

TEST_F(BallisticTest, AStraightShellLandsExactlyOnTheAimPointWhenItsLegEnds) {
    Start();
    BallisticProjectile& shell = Fire(Shot());
    EXPECT_EQ(shell.LegLength(), 6);
    for (int tick = 1; tick <= 6; ++tick) w_.World().Tick();
    // From the tick that finished the leg the sprite is gone; the strike
    // comes with the next tick.
    EXPECT_TRUE(shell.FlightFinished());
    // The end of the flight and the strike are separate ticks, so nothing has been hit yet after
    // six.
    EXPECT_TRUE(log_->Hits.empty());
    w_.World().Tick();
    ASSERT_EQ(log_->Hits.size(), 1u);
    EXPECT_EQ(log_->Hits[0].Args.impactPosition, Aim);
    EXPECT_EQ(log_->Hits[0].Target.CenterPosition(), Aim);
    EXPECT_EQ(log_->Hits[0].Args.impactOrientation.Yaw(), TurnAngle(768));
    // The shell has removed itself, and without images it leaves no other effect behind.
    EXPECT_TRUE(w_.World().Effects().empty());
}

TEST_F(BallisticTest, ABlockedShellStrikesWhereTheWayMeetsTheBlocker) {
    Start();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<ShellWall>());
    w_.Unit(w_.enemy, Int3Position(1800, 1536, 0), std::move(parts));
    Fire(Shot());
    // The way from 1536 to 2048 crosses the wall at 1800 on tick 1; the shell is put back to that
    // point and strikes on tick 2.
    EXPECT_EQ(RunToImpact(), 2); // the first move reaches 2048, past the wall
    EXPECT_EQ(log_->Hits[0].Args.impactPosition, Int3Position(1800, 1536, 0));

    // Emptied so that Hits[0] below belongs to the second shell. The wall is still standing, so
    // Blockable alone makes the difference.
    log_->Hits.clear();
    config_.Blockable = false;
    Fire(Shot());
    // Six moves of 512, then the strike.
    EXPECT_EQ(RunToImpact(), 7);
    EXPECT_EQ(log_->Hits[0].Args.impactPosition, Aim);
}

TEST_F(BallisticTest, AfterABounceTheNextEntityItTouchesEndsTheFlight) {
    Victim("before", Int3Position(3072, 1536, 0)); // on the first leg: not tested
    Victim("after", Int3Position(5120, 1536, 0));
    config_.BounceCount = 1;
    // A percentage of the last leg: 3072 * 50% = 1536, so the second leg runs from 4608 to 6144
    // and takes 1536 / 512 = 3 ticks.
    config_.BounceRangeModifier = 50;
    config_.Width = WorldLength(64);
    Start();
    Fire(Shot());
    // The first leg passes the first victim untested and ends on tick 7 with
    // the bounce; the new leg starts at the bounce point on tick 8, and its
    // first move reaches the second victim.
    EXPECT_EQ(RunToImpact(), 9);
    EXPECT_EQ(log_->Hits[0].Args.impactPosition, Int3Position(5120, 1536, 0));

    // A bounce point above the ground is put on the terrain, half the last
    // leg further on.
    BallisticProjectile& high = Fire(Shot(Aim + Int3Offset(0, 0, 300)));
    // Stops on the tick of the bounce, before the second leg can carry the shell into the victim
    // at 5120 and end it.
    for (int tick = 1; tick <= 7; ++tick) w_.World().Tick();
    EXPECT_EQ(high.BouncesLeft(), 0);
    EXPECT_EQ(high.LegTarget(), Int3Position(6144, 1536, 0));
    EXPECT_EQ(high.LegLength(), 3);
}

TEST_F(BallisticTest, ABounceEndsOnInvalidGroundOrOffTheMapAndFallingBelowTheTerrainEndsTheFlight) {
    // Bounces are allowed throughout, so each early end below comes from the place the shell
    // reaches and not from a spent count.
    config_.BounceCount = 2;
    Start();
    // Below the terrain: the first move already goes under it.
    Fire(Shot(Aim - Int3Offset(0, 0, 600)));
    // Falling 600 over six ticks puts the shell at -100 after its first move; it strikes on the
    // next tick and does not bounce.
    EXPECT_EQ(RunToImpact(), 2);
    // Aimed off the map: the end of the leg is outside, no bounce.
    log_->Hits.clear();
    Fire(Shot(Int3Position(-3072, 1536, 0)));
    // The way is 1536 + 3072 = 4608 long, nine moves of 512, and the strike follows on tick 10.
    EXPECT_EQ(RunToImpact(), 10);
    EXPECT_EQ(log_->Hits[0].Args.impactPosition, Int3Position(-3072, 1536, 0));
    // Ground of a kind the shell may not bounce on.
    const GridMap& map = *w_.World().Map();
    const PackedCell cell = map.CellOfPosition(Aim);
    // The terrain name is read from the map itself, so the test holds whatever ground the fixture
    // puts under Aim.
    config_.InvalidBounceTerrain = {
        std::string(map.Rules()->TileSet().TerrainTypeName(map.TerrainTypeIndexOfCell(cell)))};
    log_->Hits.clear();
    Fire(Shot());
    // The same count as for a shell without bounces: the leg ends on forbidden ground and the
    // shell strikes there.
    EXPECT_EQ(RunToImpact(), 7);
    EXPECT_EQ(log_->Hits[0].Args.impactPosition, Aim);
}

TEST_F(BallisticTest, TheSpriteTiltsUpAndDownTheArcAndAStraightShellKeepsItsFacing) {
    Start();
    BallisticProjectile& straight = Fire(Shot(Int3Position(1536, 4608, 0)));
    const TurnAngle plain = straight.TiltedSpriteFacing();
    w_.World().Tick();
    // With no launch angle the path has no arc, so there is nothing to tilt along the way.
    EXPECT_EQ(straight.TiltedSpriteFacing(), plain);

    config_.LaunchAngle = {TurnAngle(128)};
    // Heading between the axes, so that the tilt is not zero.
    BallisticProjectile& arced = Fire(Shot(Int3Position(4608, 4608, 0)));
    const int32_t facing = (Int3Position(4608, 4608, 0) - Muzzle).Yaw().Angle();
    const int32_t first = arced.TiltedSpriteFacing().Angle();
    // Ticks to one short of the end of the leg. The straight shell may strike and vanish
    // meanwhile, so its reference is not used again.
    for (int i = 0; i < arced.LegLength() - 1; ++i) w_.World().Tick();
    const int32_t last = arced.TiltedSpriteFacing().Angle();
    EXPECT_NE(first, facing);
    // The arc is symmetric: the sprite leans as far to one side of the heading at the start as to
    // the other at the end. The tolerance of 1 takes up integer rounding.
    EXPECT_NEAR(first - facing, facing - last, 1);

    // A leg of one tick keeps the plain facing.
    BallisticProjectile& shortLeg = Fire(Shot(Muzzle + Int3Offset(100, 100, 0)));
    // The way is about 141 long, less than one move of 512, yet a leg takes at least one tick. The
    // launch angle is still set, so the plain facing comes from the short leg.
    EXPECT_EQ(shortLeg.LegLength(), 1);
    EXPECT_EQ(shortLeg.TiltedSpriteFacing(), (Int3Offset(100, 100, 0)).Yaw());
}

TEST_F(BallisticTest, ContrailSpritesAndPuffsAndTheDrawsDoNotHangOnSprites) {
    config_.Image = "shell";
    config_.Sequences = {"idle", "fly"};
    config_.TrailImage = "smoke";
    config_.TrailSequences = {"a", "b"};
    config_.ContrailLength = 4;
    // Two values make a range from which the speed is drawn, which costs one random number.
    config_.Speed = {WorldLength(400), WorldLength(600)};
    Start(true);
    // Read after Start, so draws made while setting up the world are not counted.
    const int32_t before = w_.World().SharedRandom().TotalCount();
    BallisticProjectile& shell = Fire(Shot());
    ASSERT_NE(shell.Animation(), nullptr);
    ASSERT_NE(shell.ContrailItem(), nullptr);
    const int32_t atLaunch = w_.World().SharedRandom().TotalCount() - before;
    EXPECT_EQ(atLaunch, 2); // the speed, then the sequence
    w_.World().Tick();
    w_.World().Tick();
    EXPECT_EQ(CountEffects<PositionedSpriteEffect>(), 1); // the first puff, on tick 2
    ASSERT_GE(RunToImpact(), 1);
    // On impact the contrail is left to an effect that fades it out, so it does not vanish
    // together with the shell.
    EXPECT_EQ(CountEffects<TrailFadeEffect>(), 1);

    // The same shot in a world that shows no sprites draws alike.
    Testing::RulesWorld bare;
    bare.Start();
    SimEntity* firer = bare.Unit(bare.viewer, Muzzle);
    ProjectileArgs args = Shot();
    // The shell is given no world of its own and reaches it through the arguments; with the old
    // firer it would draw from the first world's random numbers.
    args.Firer = firer->shared_from_this();
    const int32_t bareBefore = bare.World().SharedRandom().TotalCount();
    auto unseen = std::make_unique<BallisticProjectile>(args, config_);
    EXPECT_EQ(unseen->Animation(), nullptr);
    // The launch must use up the same numbers with and without sprites. The shared random state
    // would otherwise drift apart between a world that draws and one that does not.
    EXPECT_EQ(bare.World().SharedRandom().TotalCount() - bareBefore, atLaunch);
    bare.World().AddEffect(std::move(unseen));
    bare.World().Tick();
    bare.World().Tick();
    int32_t puffs = 0;
    for (const auto& effect : bare.World().Effects())
        puffs += dynamic_cast<const PositionedSpriteEffect*>(effect.get()) != nullptr ? 1 : 0;
    EXPECT_EQ(puffs, 0);
    // No puff was made, but its sequence was still drawn on tick 2, so the trail too costs the
    // same number whether or not it can be seen.
    EXPECT_EQ(bare.World().SharedRandom().TotalCount() - bareBefore, atLaunch + 1); // the puff's sequence
}

TEST(BallisticRulesTest, RulesTextLoadsAndBrokenSettingsAreRefused) {
    TypeRegistry types;
    types.AddModule("Veltor.Mods.Common", &RegisterTypes);
    std::vector<TextEntry> good =
        ParseTextString("Weapon:\n\tProjectile: Ballistic\n\t\tSpeed: 300, 400\n\t\tLaunchAngle: 32\n"
                        "\t\tInvalidBounceTerrain: Water\n\t\tBounceCount: 2\n",
                        "weapon.yaml", true);
    WeaponDefinition weapon(types, good.at(0).Node());
    const auto& config = dynamic_cast<const BallisticProjectileConfig&>(*weapon.projectile);
    EXPECT_EQ(config.SpeedValues(), (std::vector<int32_t>{300, 400}));
    // A single number in the text becomes a list of one.
    EXPECT_EQ(config.LaunchAngleValues(), std::vector<int32_t>{32});
    EXPECT_TRUE(config.InvalidBounceTerrain.contains("Water"));
    EXPECT_EQ(config.BounceCount, 2);

    // Each text breaks one setting: a speed of zero, empty lists, ranges with the higher value
    // first, an inaccuracy kind that is not accepted, and a trail image without sequences.
    const char* broken[] = {
        "Weapon:\n\tProjectile: Ballistic\n\t\tSpeed: 0\n",
        "Weapon:\n\tProjectile: Ballistic\n\t\tSpeed:\n",
        "Weapon:\n\tProjectile: Ballistic\n\t\tLaunchAngle:\n",
        "Weapon:\n\tProjectile: Ballistic\n\t\tSpeed: 400, 300\n",
        "Weapon:\n\tProjectile: Ballistic\n\t\tLaunchAngle: 64, 32\n",
        "Weapon:\n\tProjectile: Ballistic\n\t\tInaccuracyKind: 5\n",
        "Weapon:\n\tProjectile: Ballistic\n\t\tTrailImage: smoke\n\t\tTrailSequences:\n",
    };
    for (const char* text : broken) {
        // Parsed outside the expectation, so a parsing failure fails the test and does not pass
        // for the expected refusal.
        std::vector<TextEntry> entries = ParseTextString(text, "weapon.yaml", true);
        EXPECT_THROW(WeaponDefinition(types, entries.at(0).Node()), ContentError) << text;
    }
}

} // namespace BallisticProjectileTests
} // namespace Veltor::Common
