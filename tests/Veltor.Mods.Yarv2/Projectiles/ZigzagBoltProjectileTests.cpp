/*
 * Checks the zigzag bolts from their first shape to their removal: end points and side vectors,
 * colours, the single strike, the nudging on each drawn frame and the refused settings. One
 * projectile holds several bolts, each with a shared list of points that its draw item reads as
 * well. Asking for the renderables is not a passive read: with a distortion it moves the inner
 * points, so the number of calls matters. Tests that compare shapes therefore copy the points
 * first.
 */
#include "Veltor.Mods.Yarv2/DrawItems/ZigzagBoltDrawItem.h"
#include "Veltor.Mods.Yarv2/Projectiles/ZigzagBoltProjectile.h"
#include "Veltor.Mods.Yarv2/Projectiles/ZigzagBoltProjectileConfig.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Mods.Common/Combat/ShotWorld.h"
#include "Veltor.Mods.Common/DrawItems/RecordingColourDrawer.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include "ShotRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Yarv2 {
namespace ZigzagBoltProjectileTests {

const Int3Position Muzzle(1536, 1536, 0);

class ZigzagBoltTest : public Common::Testing::ShotTest {
protected:
    // Settings have to be in config_ before this call, which completes the configuration and then
    // builds the projectile from it.
    ZigzagBoltProjectile& Bolt(Int3Position aim) {
        config_.RulesLoaded();
        return Add(std::make_unique<ZigzagBoltProjectile>(Shot(aim), config_));
    }
    // Each call stands for one drawn frame and so nudges the points. The pointers borrow from
    // keep, so a second call with the same list gives up the items of the first. An item of
    // another type would show up as a null entry.
    std::vector<const ZigzagBoltDrawItem*> Items(const ZigzagBoltProjectile& bolt, RenderableList& keep) const {
        keep = bolt.Renderables(view_);
        std::vector<const ZigzagBoltDrawItem*> items;
        for (const RenderablePtr& item : keep) items.push_back(dynamic_cast<const ZigzagBoltDrawItem*>(item.get()));
        return items;
    }

    ZigzagBoltProjectileConfig config_;
    ::Veltor::Testing::PlainDrawView view_;
};

TEST_F(ZigzagBoltTest, TheBoltsRunFromTheMuzzleToTheAimWithTheirSideVectors) {
    struct Case {
        const char* name;
        Int3Offset aim;
        int32_t distortion;
        std::size_t points;
        Int3Offset left;
        Int3Offset up;
    };
    // A side vector has length 1024 or is zero. Straight up there is no sideways direction, so
    // left is zero and up falls back to the diagonal, 1024 / sqrt(2) = 724 on X and on Y.
    // Distortion 0 leaves both vectors zero. Five points are the two ends and three inner ones; a
    // bolt onto the muzzle has its ends alone.
    const Case cases[] = {
        {"onto the muzzle", {0, 0, 0}, 128, 2, {0, 0, 0}, {0, 0, 0}},
        {"level along X", {1000, 0, 0}, 128, 5, {0, -1024, 0}, {0, 0, 1024}},
        {"straight up", {0, 0, 1000}, 128, 5, {0, 0, 0}, {724, 724, 0}},
        {"without distortion", {1000, 0, 0}, 0, 5, {0, 0, 0}, {0, 0, 0}},
        // The products of the up vector pass 32 bits.
        {"long and climbing", {100000, 0, 100000}, 128, 443, {0, -1024, 0}, {-724, 0, 724}},
    };
    Start(Muzzle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config_.Distortion = WorldLength(c.distortion);
        ZigzagBoltProjectile& bolt = Bolt(Muzzle + c.aim);
        EXPECT_EQ(bolt.LeftVector(), c.left);
        EXPECT_EQ(bolt.UpVector(), c.up);
        ASSERT_EQ(bolt.Bolts().size(), 3u);
        for (const auto& b : bolt.Bolts()) {
            ASSERT_EQ(b.Points->size(), c.points);
            EXPECT_EQ(b.Points->front(), Muzzle);
            EXPECT_EQ(b.Points->back(), Muzzle + c.aim);
        }
    }
}

TEST_F(ZigzagBoltTest, EveryColourGetsABoltOfItsOwnAndTheOwnersColourComesLast) {
    Start(Muzzle);
    // The same colour twice must not be merged into one bolt: two listed colours and two bolts in
    // the owner's colour make four.
    config_.Colours = {ArgbColor(0xFF112233u), ArgbColor(0xFF112233u)};
    config_.OwnerColourBolts = 2;
    ZigzagBoltProjectile& bolt = Bolt(Muzzle + Int3Offset(2000, 0, 0));
    const ArgbColor owner = w_.viewer->Colour();
    ASSERT_EQ(bolt.Bolts().size(), 4u);
    const ArgbColor expected[] = {ArgbColor(0xFF112233u), ArgbColor(0xFF112233u), owner, owner};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(bolt.Bolts()[i].Colour, expected[i]) << i;
    // This compares pointers. Two bolts of one colour still need lists of their own, or nudging
    // one would move both.
    EXPECT_NE(bolt.Bolts()[0].Points, bolt.Bolts()[1].Points);
}

TEST_F(ZigzagBoltTest, ItStrikesOnTheFirstTickAndGoesAfterItsFifthTick) {
    Start(Muzzle);
    ZigzagBoltProjectile& bolt = Bolt(Muzzle + Int3Offset(2000, 0, 0));
    RenderableList keep;
    // The loop stops at four because the world frees the bolt in the fifth tick, and Items would
    // then read through a dangling reference.
    for (int32_t tick = 1; tick <= 4; ++tick) {
        w_.World().Tick();
        EXPECT_EQ(Items(bolt, keep).size(), 3u) << tick;
    }
    EXPECT_EQ(w_.World().Effects().size(), 1u);
    w_.World().Tick();
    EXPECT_TRUE(w_.World().Effects().empty()) << "removed at the end of the fifth tick";
    // One hit over five ticks: the later ticks keep the bolt visible without striking again, and
    // the impact is the aim point.
    ASSERT_EQ(log_->Hits.size(), 1u);
    EXPECT_EQ(log_->Hits[0].Args.impactPosition, Muzzle + Int3Offset(2000, 0, 0));
}

TEST_F(ZigzagBoltTest, ABoltOfOneTickStrikesAndIsGoneAtOnce) {
    Start(Muzzle);
    config_.Duration = 1;
    // The world frees the bolt in the tick it ends, so only what it left
    // is looked at afterwards.
    Bolt(Muzzle + Int3Offset(2000, 0, 0));
    // Building the bolt records no hit; the strike needs a tick.
    EXPECT_TRUE(log_->Hits.empty());
    w_.World().Tick();
    // With a duration of 1 the same tick has to strike and remove the bolt, so reaching the end
    // must not skip the strike.
    EXPECT_EQ(log_->Hits.size(), 1u);
    EXPECT_TRUE(w_.World().Effects().empty());
}

TEST_F(ZigzagBoltTest, EachDrawnFrameNudgesTheInnerPointsFurtherFromTheLocalGeneratorOnly) {
    Start(Muzzle);
    // One colour gives one bolt, so the random numbers counted below belong to a single list of
    // points.
    config_.Colours = {ArgbColor(0xFF5050FFu)};
    ZigzagBoltProjectile& bolt = Bolt(Muzzle + Int3Offset(2000, 0, 0)); // 6 inner points
    // A copy, because the bolt changes its points in place with each frame.
    const std::vector<Int3Position> arc = *bolt.Bolts()[0].Points;
    MtRandom& shared = w_.World().SharedRandom();
    MtRandom& local = w_.World().LocalRandom();
    // The shared generator must not move when a frame is drawn, or the number of frames would
    // change what the simulation draws from it next.
    const int32_t sharedBefore = shared.TotalCount();
    const int32_t localBefore = local.TotalCount();
    RenderableList first;
    const std::vector<const ZigzagBoltDrawItem*> items = Items(bolt, first);
    ASSERT_EQ(items.size(), 1u);
    // 6 inner points x 2 numbers = 12; the two ends take none.
    EXPECT_EQ(local.TotalCount() - localBefore, 12) << "an angle and an amount per inner point";
    const std::vector<Int3Position> once = items[0]->Points();
    // A second list, so that items[0] stays alive through the next frame.
    RenderableList second;
    Items(bolt, second);
    EXPECT_EQ(shared.TotalCount(), sharedBefore);
    // The held item shows the second nudge too: the points are the bolt's.
    EXPECT_EQ(items[0]->Points(), *bolt.Bolts()[0].Points);
    EXPECT_NE(items[0]->Points(), once);
    EXPECT_EQ(once.front(), arc.front());
    EXPECT_EQ(once.back(), arc.back());
    for (std::size_t i = 1; i + 1 < arc.size(); ++i) {
        // Along X only the up and left vectors move a point: never along X.
        EXPECT_EQ(once[i].X, arc[i].X) << i;
        // The copy was taken after a single frame, so one nudge bounds the distance. Nudges add
        // up, and later frames could pass 128.
        EXPECT_LE(std::abs(once[i].Y - arc[i].Y), 128) << i;
        EXPECT_LE(std::abs(once[i].Z - arc[i].Z), 128) << i;
    }
}

TEST_F(ZigzagBoltTest, WithoutDistortionTheBoltsKeepTheirArcsAndDrawNothing) {
    Start(Muzzle);
    config_.Distortion = WorldLength(0);
    ZigzagBoltProjectile& bolt = Bolt(Muzzle + Int3Offset(2000, 0, 0));
    const std::vector<Int3Position> arc = *bolt.Bolts()[0].Points;
    const int32_t before = w_.World().LocalRandom().TotalCount();
    RenderableList keep;
    Items(bolt, keep);
    Items(bolt, keep);
    // Not even unused numbers are drawn: two frames leave the generator's count as it was, along
    // with the arc.
    EXPECT_EQ(w_.World().LocalRandom().TotalCount(), before);
    EXPECT_EQ(*bolt.Bolts()[0].Points, arc);
}

TEST_F(ZigzagBoltTest, AVerticalBoltIsNudgedAlongTheDiagonalOnly) {
    Start(Muzzle);
    ZigzagBoltProjectile& bolt = Bolt(Muzzle + Int3Offset(0, 0, 2000));
    const std::vector<Int3Position> arc = *bolt.Bolts()[0].Points;
    RenderableList keep;
    for (int i = 0; i < 3; ++i) Items(bolt, keep);
    const std::vector<Int3Position>& now = *bolt.Bolts()[0].Points;
    for (std::size_t i = 1; i + 1 < arc.size(); ++i) {
        // For a vertical bolt left is zero and up is (724, 724, 0), so X and Y shift by equal
        // amounts and Z stays, also after three frames have added up.
        EXPECT_EQ(now[i].X - arc[i].X, now[i].Y - arc[i].Y) << i;
        EXPECT_EQ(now[i].Z, arc[i].Z) << i;
    }
}

TEST(ZigzagBoltDrawItem, ItDrawsSeparateLinesThroughItsPointsAndOffsetCopiesTakeTheirOwn) {
    auto points = std::make_shared<std::vector<Int3Position>>(
        std::vector<Int3Position>{{0, 100, 0}, {50, 110, 20}, {100, 100, 0}});
    ZigzagBoltDrawItem item(points, 3, WorldLength(12), ArgbColor(0xFF5050FFu));
    ::Veltor::Testing::PlainDrawView view({}, 2.0f);
    Common::Testing::RecordingColourDrawer world, screen;
    item.Draw(view, world, screen);
    ASSERT_EQ(world.calls.size(), 1u);
    // The point (50, 110, 20) is drawn at (50, 90, 110): height comes off Y, and the third value
    // keeps the Y from before that. The item's depth offset of 3 does not show in the points.
    const Common::Testing::DrawCall expected{
        "polyline", {{0, 100, 100}, {50, 90, 110}, {100, 100, 100}}, 24, ArgbColor(0xFF5050FFu), ArgbColor(0xFF5050FFu),
        false};
    EXPECT_EQ(world.calls[0], expected);
    EXPECT_TRUE(screen.calls.empty());

    EXPECT_EQ(item.Position(), Int3Position(0, 100, 0));
    EXPECT_TRUE(item.Marked());
    // Unlike the wave beam's item, this one takes the new depth offset.
    EXPECT_EQ(item.WithZOffset(9)->ZOffset(), 9);
    // Made before the shared list is changed, so that the two positions checked next tell a copied
    // list from a shared one.
    RenderablePtr moved = item.OffsetBy(Int3Offset(10, 0, 0));
    (*points)[0] = Int3Position(-5, 0, 0);
    EXPECT_EQ(moved->Position(), Int3Position(10, 100, 0)) << "the copy's points are its own";
    EXPECT_EQ(item.Position(), Int3Position(-5, 0, 0)) << "the item's are the bolt's";

    ZigzagBoltDrawItem empty(std::make_shared<std::vector<Int3Position>>(), 0, WorldLength(12), ArgbColor(0u));
    // The position is the first point, so an item with an empty list has none to give and throws.
    EXPECT_THROW(empty.Position(), IndexOutOfRangeError);
}

TEST(ZigzagBoltRules, ASegmentLengthBelowOneOrANegativeDistortionIsRefused) {
    // Distortion 0 is a valid setting that turns nudging off, so refusal starts at -1, while a
    // segment length has to be at least 1.
    Testing::ExpectShotRules("ZigzagBolt", {{"", "SegmentLength: 0", false},
                                            {"", "Distortion: -1", false},
                                            {"", "SegmentLength: 1", true},
                                            {"", "Distortion: 0", true}});
}

} // namespace ZigzagBoltProjectileTests
} // namespace Veltor::Yarv2
