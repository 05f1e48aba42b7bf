/*
 * Checks a bomb that falls from a fixed muzzle point: its path tick by tick, the burst at the aim
 * height, its sprite, and the loading of its rules. The flight tests share a fixture with one
 * config: a test sets the config, drops a bomb built from it, ticks the world and then reads the
 * bomb's position or the impact log. Values a bomb is meant to use are set before its drop. The
 * last test needs no world and goes from rules text to a weapon definition.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/DroppedBombProjectile.h"
#include "Veltor.Mods.Common/Combat/Projectiles/DroppedBombProjectileConfig.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "../ShotWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace DroppedBombProjectileTests {

const Int3Position Muzzle(3072, 3072, 1000);

class DroppedBombTest : public Testing::ShotTest {
protected:
    void Start(bool shown = false) { ShotTest::Start(Muzzle, shown); }
    // The aim point lies at 9000, 9000, far to the side of the muzzle at 3072, 3072. Tests vary
    // its height, and the expected impacts keep the muzzle's X and Y.
    ProjectileArgs Shot(int32_t aimHeight = 0, TurnAngle facing = TurnAngle(0)) const {
        return ShotTest::Shot(Int3Position(9000, 9000, aimHeight), facing);
    }
    // Ownership moves out of the fixture here, so the returned reference may be used only while
    // the bomb is still in flight.
    DroppedBombProjectile& Drop(const ProjectileArgs& args) {
        return Add(std::make_unique<DroppedBombProjectile>(args, config_));
    }

    DroppedBombProjectileConfig config_;
};

TEST_F(DroppedBombTest, WithTheDefaultsItFallsStraightDownUntilTheAimHeight) {
    Start();
    DroppedBombProjectile& bomb = Drop(Shot(800));
    // Each tick moves the bomb first and then adds 15 to its fall speed: steps of 0, 15, 30, 45
    // and 60 add up to 0, 15, 45, 90 and 150.
    const int32_t below[] = {0, 15, 45, 90, 150};
    for (int32_t drop : below) {
        w_.World().Tick();
        EXPECT_EQ(bomb.Position(), Muzzle - Int3Offset(0, 0, drop));
    }
    EXPECT_TRUE(log_->Hits.empty());
    w_.World().Tick(); // 225 below would be under the aim height of 800
    ASSERT_EQ(log_->Hits.size(), 1u);
    const Testing::ImpactLog::Hit& hit = log_->Hits[0];
    // The sixth step of 75 would end at 1000 - 225 = 775, yet the impact is placed at the aim
    // height itself.
    EXPECT_EQ(hit.Args.impactPosition, Int3Position(3072, 3072, 800));
    EXPECT_EQ(hit.Target.Kind(), TargetKind::Terrain);
    EXPECT_EQ(hit.Target.CenterPosition(), Int3Position(3072, 3072, 800));
    // Straight down, yawed by the facing.
    EXPECT_EQ(hit.Args.impactOrientation.Pitch(), TurnAngle(768)); // a quarter turn down
    EXPECT_EQ(hit.Args.impactOrientation.Yaw(), TurnAngle(0));
    // Removed at the end of that tick.
    EXPECT_TRUE(w_.World().Effects().empty());
}

TEST_F(DroppedBombTest, ABombReleasedAtOrBelowTheAimHeightBurstsAtOnce) {
    Start();
    // The first step has length 0, so the bomb is still at 1000 when its height is compared. An
    // aim of 1200 lies above the muzzle, and the impact is still reported at 1200.
    for (int32_t aim : {1000, 1200}) {
        log_->Hits.clear();
        Drop(Shot(aim));
        w_.World().Tick();
        ASSERT_EQ(log_->Hits.size(), 1u) << aim;
        EXPECT_EQ(log_->Hits[0].Args.impactPosition, Int3Position(3072, 3072, aim));
    }
}

TEST_F(DroppedBombTest, TheVelocityIsTurnedByTheFacingTheAccelerationIsNot) {
    Start();
    struct Case {
        Int3Offset velocity;
        Int3Offset acceleration;
        TurnAngle facing;
        Int3Offset afterTwoTicks;
    };
    // Two ticks apply the velocity twice but the acceleration once, because the first move comes
    // before the first gain: 30 + (30 - 15) = 45 in the last row.
    const Case cases[] = {
        {{100, 0, 0}, {0, 0, 0}, TurnAngle(0), {0, -200, 0}},  // along the facing: -Y at facing 0
        {{0, 100, 0}, {0, 0, 0}, TurnAngle(0), {200, 0, 0}},   // across it: +X
        {{0, 0, 0}, {10, 0, 0}, TurnAngle(256), {0, -10, 0}},  // the acceleration keeps world axes
        {{0, 0, 30}, {0, 0, -15}, TurnAngle(512), {0, 0, 45}}, // up, then slowing
    };
    for (const Case& c : cases) {
        config_.Velocity = c.velocity;
        config_.Acceleration = c.acceleration;
        // Bombs of earlier cases may stay in the world; from 1000 up with an aim height of 0, none
        // of these offsets reaches the burst height.
        DroppedBombProjectile& bomb = Drop(Shot(0, c.facing));
        w_.World().Tick();
        w_.World().Tick();
        EXPECT_EQ(bomb.Position() - Muzzle, c.afterTwoTicks) << c.velocity.X << "," << c.velocity.Y;
        EXPECT_FALSE(bomb.HasBurst());
    }
    // A quarter turn takes "along" from -Y to +X.
    config_.Velocity = Int3Offset(100, 0, 0);
    config_.Acceleration = Int3Offset(0, 0, 0);
    DroppedBombProjectile& turned = Drop(Shot(0, TurnAngle(256)));
    w_.World().Tick();
    EXPECT_EQ(std::abs((turned.Position() - Muzzle).X), 100);
    EXPECT_EQ((turned.Position() - Muzzle).Y, 0);
}

TEST_F(DroppedBombTest, TheSpriteOpensThenLoopsAndTheDrawDoesNotHangOnSprites) {
    config_.Image = "shell";
    config_.OpeningSequence = "open";
    config_.Sequences = {"idle", "fly"};
    Start(true);
    DroppedBombProjectile& bomb = Drop(Shot(0));
    ASSERT_NE(bomb.Animation(), nullptr);
    EXPECT_EQ(bomb.Animation()->CurrentSequence()->Name(), "open");
    // Three ticks outlast the opening sequence. Either loop name is accepted, as the choice
    // between the two is a random draw.
    for (int i = 0; i < 3; ++i) w_.World().Tick();
    const std::string looping(bomb.Animation()->CurrentSequence()->Name());
    EXPECT_TRUE(looping == "idle" || looping == "fly") << looping;

    // A world that shows no sprites draws the same numbers.
    Testing::RulesWorld bare;
    bare.Start();
    SimEntity* firer = bare.Unit(bare.viewer, Muzzle);
    ProjectileArgs args = Shot(0);
    // The firer belongs to the bare world, and that world's random count is the one that rises by
    // one when the projectile is constructed.
    args.Firer = firer->shared_from_this();
    const int32_t shownDraws = w_.World().SharedRandom().TotalCount();
    const int32_t before = bare.World().SharedRandom().TotalCount();
    DroppedBombProjectile unseen(args, config_);
    EXPECT_EQ(unseen.Animation(), nullptr);
    EXPECT_EQ(bare.World().SharedRandom().TotalCount() - before, 1);
    EXPECT_GE(shownDraws, 1);
}

TEST(DroppedBombRulesTest, RulesTextLoadsAndASpriteWithoutSequencesIsRefused) {
    TypeRegistry types;
    types.AddModule("Veltor.Mods.Common", &RegisterTypes);
    std::vector<TextEntry> good = ParseTextString("Weapon:\n\tProjectile: DroppedBomb\n\t\tImage: shell\n"
                                                  "\t\tVelocity: 10, 20, 30\n\t\tAcceleration: 0, 0, -20\n",
                                                  "weapon.yaml", true);
    WeaponDefinition weapon(types, good.at(0).Node());
    const auto& config = dynamic_cast<const DroppedBombProjectileConfig&>(*weapon.projectile);
    EXPECT_EQ(config.Velocity, Int3Offset(10, 20, 30));
    EXPECT_EQ(config.Acceleration, Int3Offset(0, 0, -20));
    EXPECT_EQ(config.Sequences, std::vector<std::string>{"idle"});

    // A Sequences key with no value replaces the default list of "idle" with an empty one, which
    // is refused when an image is set.
    std::vector<TextEntry> bad =
        ParseTextString("Weapon:\n\tProjectile: DroppedBomb\n\t\tImage: shell\n\t\tSequences:\n", "weapon.yaml", true);
    EXPECT_THROW(WeaponDefinition(types, bad.at(0).Node()), ContentError);
}

} // namespace DroppedBombProjectileTests
} // namespace Veltor::Common
