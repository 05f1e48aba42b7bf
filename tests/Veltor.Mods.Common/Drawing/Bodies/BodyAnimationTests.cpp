/*
 * Drives a BodyAnimation on a unit through intro, default loop, one-shots, pause, damage and
 * disabling, and compares the sequence and frame it ends up with. Configure edits the shared
 * config and runs before Make builds the unit; after that, flags granted to the unit and the
 * damage state stored for it steer the body. Time passes by ticking the unit's SpriteBody, not the
 * body animation itself. Other tests cover the terrain offset, the mouse bounds and the need for a
 * SpriteBody on the same entity.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"

#include "SpriteBodyWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace Veltor::Common {
namespace BodyAnimationTests {

class BodyAnimationTest : public ::testing::Test {
protected:
    BodyAnimationTest() { w.sprites->Image = "tank"; }

    // Flags: "on" enables the body, "busy" pauses it (when asked for).
    void Configure(const char* intro, bool enabling, bool pausing) {
        w.body->IntroSequence = intro;
        if (enabling) w.body->Condition = std::make_shared<FlagExpression>("on");
        if (pausing) w.body->SecondFlagExpression = std::make_shared<FlagExpression>("busy");
        // The conditions may just have been replaced, so their default results are worked out
        // again before a unit is built from the config.
        w.body->EvaluateDefaultConditions();
    }
    SimEntity& Make() {
        unit = w.Unit("bodied");
        return *unit;
    }
    BodyAnimation& Body() { return unit->Get<BodyAnimation>(); }
    // The sprite body ticks the drawn animation.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) unit->Get<SpriteBody>().Tick(*unit);
    }
    // Compares the sequences themselves, so a damage variant such as heavy-idle does not pass for
    // idle.
    bool Showing(const char* sequence) {
        return Body().Body().CurrentSequence() == Body().Body().GetSequence(sequence);
    }
    std::size_t DrawnRectangles() {
        std::size_t n = 0;
        for (IntRect r : unit->Get<SpriteBody>().ScreenBounds(*unit, w.shown.Renderer())) {
            (void)r;
            ++n;
        }
        return n;
    }

    Veltor::Testing::SpriteBodyWorld w;
    std::shared_ptr<SimEntity> unit;
};

TEST_F(BodyAnimationTest, AnIntroPlaysOnceThenTheDefaultLoops) {
    Configure("make", false, false);
    Make();
    EXPECT_TRUE(Showing("make"));
    Ticks(2);
    EXPECT_TRUE(Showing("make"));
    // The intro lasts three ticks: two leave it showing and the third hands over to the loop.
    Ticks(1);
    EXPECT_TRUE(Showing("idle"));
    std::set<int32_t> frames;
    for (int i = 0; i < 10; ++i) {
        Ticks(1);
        frames.insert(Body().Body().FrameCounter());
    }
    EXPECT_TRUE(Showing("idle"));
    // The loop has four frames; ten ticks go round it more than twice, and frame 0 turns up when
    // it wraps.
    EXPECT_EQ(frames, (std::set<int32_t>{0, 1, 2, 3})) << "looping";
    EXPECT_EQ(DrawnRectangles(), 1u);
}

TEST_F(BodyAnimationTest, APauseLetsAOneShotFinishAndFreezesTheDefaultLoop) {
    Configure("", false, true);
    SimEntity& e = Make();
    Ticks(1);
    EXPECT_EQ(Body().Body().FrameCounter(), 1);
    e.GrantFlag("busy");
    Ticks(2);
    EXPECT_EQ(Body().Body().FrameCounter(), 1) << "the default loop stands still";

    int afterCalls = 0;
    Body().PlayOnceThen(e, "fire", [&] { ++afterCalls; });
    Ticks(2);
    EXPECT_TRUE(Showing("idle")) << "the one-shot played to its end while paused";
    EXPECT_EQ(afterCalls, 1);
    Ticks(3);
    // Frame 0 is where the loop began when the one-shot ended; without the pause three ticks would
    // have reached frame 3.
    EXPECT_EQ(Body().Body().FrameCounter(), 0) << "and the loop after it is frozen";
}

TEST_F(BodyAnimationTest, ADamageChangeKeepsTheFrameOnceTheBodyHasStarted) {
    Configure("", false, false);
    SimEntity& e = Make();
    Ticks(2);
    w.Spot(e).damageState = 8;
    Body().OnDamageStateChanged(e);
    EXPECT_TRUE(Showing("heavy-idle"));
    // Two ticks put the loop on frame 2, and the switch to the heavy variant carries that number
    // over instead of starting at 0.
    EXPECT_EQ(Body().Body().FrameCounter(), 2);
    w.Spot(e).damageState = 1;
    Body().OnDamageStateChanged(e);
    EXPECT_TRUE(Showing("idle"));

    // Requests take the variant too.
    w.Spot(e).damageState = 4;
    Body().PlayLooping(e, "idle");
    EXPECT_TRUE(Showing("light-idle"));
}

TEST_F(BodyAnimationTest, ABodyThatHasNotStartedIgnoresDamageAndIsNotDrawn) {
    Configure("make", true, false);
    SimEntity& e = Make();
    // The flag "on" has not been granted, so the body starts disabled and has no sequence for a
    // damage change to swap.
    EXPECT_EQ(Body().Body().CurrentSequence(), nullptr);
    w.Spot(e).damageState = 8;
    Body().OnDamageStateChanged(e);
    EXPECT_EQ(Body().Body().CurrentSequence(), nullptr);
    EXPECT_EQ(DrawnRectangles(), 0u);
}

TEST_F(BodyAnimationTest, EnablingAgainReplaysTheIntro) {
    Configure("make", true, false);
    SimEntity& e = Make();
    int32_t on = e.GrantFlag("on");
    EXPECT_TRUE(Showing("make"));
    Ticks(3);
    EXPECT_TRUE(Showing("idle"));
    e.RevokeFlag(on);
    EXPECT_TRUE(Body().IsDisabled());
    EXPECT_EQ(DrawnRectangles(), 0u) << "a disabled body is not drawn";
    e.GrantFlag("on");
    EXPECT_TRUE(Showing("make"));
    EXPECT_EQ(DrawnRectangles(), 1u);
}

TEST_F(BodyAnimationTest, FollowingTheGroundDrawsAtTerrainHeight) {
    for (bool follow : {false, true}) {
        SCOPED_TRACE(follow);
        // Each pass needs its own world because FollowGround is set before the unit is built.
        Veltor::Testing::SpriteBodyWorld world;
        world.sprites->Image = "tank";
        world.body->FollowGround = follow;
        std::shared_ptr<SimEntity> entity = world.Unit("bodied");
        world.Spot(*entity).at = Int3Position(1536, 1536, 300);
        const SpriteBody& sprites = entity->Get<SpriteBody>();
        const OffsetAnimation& placed = *sprites.Animations()[0].Placed;
        Int3Position centre = entity->CenterPosition();
        int32_t height = world.shown.World().Map()->HeightAboveTerrain(centre);
        EXPECT_EQ(height, 300);
        // Without following, the placement may hold no offset function, which counts as zero; with
        // it, the height of 300 gives (0, 0, -300).
        Int3Offset offset = placed.Offset() ? placed.Offset()(centre) : Int3Offset::Zero;
        EXPECT_EQ(offset, follow ? Int3Offset(0, 0, -height) : Int3Offset::Zero);
    }
}

TEST_F(BodyAnimationTest, MouseBoundsComeFromTheUndrawnDefaultLoop) {
    Configure("", false, false);
    SimEntity& e = Make();
    IntRect before = Body().MouseBounds(e, w.shown.Renderer());
    EXPECT_EQ(before, Body().BoundsAnimation().ScreenBounds(w.shown.Renderer(), e.CenterPosition(), {}));
    Body().PlayLooping(e, "drive");
    // Switching the drawn animation to drive leaves the bounds alone, since they are measured on a
    // second animation that stays on idle.
    EXPECT_EQ(Body().MouseBounds(e, w.shown.Renderer()), before);
    EXPECT_EQ(Body().BoundsAnimation().CurrentSequence(), Body().BoundsAnimation().GetSequence("idle"));
}

TEST(BodyAnimationNeeds, ASpriteBodyBeforeIt) {
    Veltor::Testing::SpriteBodyWorld w;
    w.shown.Renderer();
    auto config = std::make_shared<BodyAnimationConfig>();
    std::vector<std::unique_ptr<Object>> none;
    std::shared_ptr<SimEntity> bare = w.shown.World().CreateEntity(false, "bare", std::move(none));
    TypeIndexedSet inits;
    EntityInitContext context(*bare, inits);
    EXPECT_THROW(config->Create(context), ArgumentError);
}

} // namespace BodyAnimationTests
} // namespace Veltor::Common
