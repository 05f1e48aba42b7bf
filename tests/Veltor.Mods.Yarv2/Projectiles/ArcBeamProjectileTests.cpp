/*
 * Fires arc beams in a small test world and checks their colour, target point and impacts tick by
 * tick, then checks the draw item and the rule limits on their own. A test places units and calls
 * Start, adjusts the weapon and the configuration, and only then creates the beam, because its
 * target may be settled on creation. Ticking the world then moves the target, applies the hit and
 * ages the beam. What is drawn is read back from the renderables the beam hands out.
 */
#include "Veltor.Mods.Yarv2/DrawItems/ArcBeamDrawItem.h"
#include "Veltor.Mods.Yarv2/Projectiles/ArcBeamProjectile.h"
#include "Veltor.Mods.Yarv2/Projectiles/ArcBeamProjectileConfig.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Common/Interfaces/ProjectileBlocking.h"

#include "Veltor.Mods.Common/Combat/ShotWorld.h"
#include "Veltor.Mods.Common/DrawItems/RecordingColourDrawer.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include "ShotRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Yarv2 {
namespace ArcBeamProjectileTests {

// The two points share a row and lie 5632 - 1536 = 4096 apart, inside the fixture's range of 8192.
const Int3Position Muzzle(1536, 1536, 0);
const Int3Position Aim(5632, 1536, 0);

// A unit part that stops projectiles. Its type description has to list ProjectileBlocking as an
// interface, and Type must return that same description, so that the part is known by what it
// implements.
class ArcWall : public Object, public Common::ProjectileBlocking {
public:
    WorldLength BlockingHeight() const override { return WorldLength(500); }
    int32_t BlockedRelations() const override { return 7; }
    bool IsBlockingEnabled() const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ArcWall>("ArcBeamTestWall").Interface<Common::ProjectileBlocking>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class ArcBeamTest : public Common::Testing::ShotTest {
public:
    ArcBeamTest() { weapon_.Range = WorldLength(8192); }
    // gtest leaves TestBody pure virtual. The empty body lets a test create this fixture as a
    // plain object, as the spread test does; the public section and the using lines serve the same
    // purpose.
    void TestBody() override {}

    // Change config_ before calling this, since RulesLoaded runs here just ahead of construction.
    // The colour passed is the configured one, so the choice of the owner's colour is not
    // exercised by this path.
    ArcBeamProjectile& Beam(const ProjectileArgs& args) {
        config_.RulesLoaded();
        return Add(std::make_unique<ArcBeamProjectile>(args, config_, config_.Colour));
    }
    // The returned pointer belongs to the list in keep and is valid only until keep is filled
    // again or destroyed. Null means that nothing was drawn or that the first item is of another
    // kind.
    const ArcBeamDrawItem* Item(const ArcBeamProjectile& beam, RenderableList& keep) const {
        keep = beam.Renderables(view_);
        return keep.empty() ? nullptr : dynamic_cast<const ArcBeamDrawItem*>(keep[0].get());
    }

    using ShotTest::log_;
    using ShotTest::Shot;
    using ShotTest::Start;
    using ShotTest::victims_;
    using ShotTest::w_;
    using ShotTest::weapon_;
    ArcBeamProjectileConfig config_;
    ::Veltor::Testing::PlainDrawView view_;
};

TEST_F(ArcBeamTest, TheBeamFadesOverItsDurationAndThenDrawsNothing) {
    Start(Muzzle);
    config_.Colour = ArgbColor(0x80FF0000u);
    ArcBeamProjectile& beam = Beam(Shot(Aim));
    RenderableList keep;
    // Alpha falls in a straight line over ten ticks: 128 * 5 / 10 = 64 (0x40) at tick 5, and 128 *
    // 1 / 10 = 12.8, cut to 12 (0x0C), at tick 9.
    const std::pair<int32_t, uint32_t> alphas[] = {{0, 0x80}, {5, 0x40}, {9, 0x0C}};
    int32_t ticks = 0;
    for (const auto& [at, alpha] : alphas) {
        // The count carries over between the rows, so this runs 0, then 5, then 4 ticks.
        for (; ticks < at; ++ticks) w_.World().Tick();
        const ArcBeamDrawItem* item = Item(beam, keep);
        ASSERT_NE(item, nullptr) << at;
        EXPECT_EQ(item->Colour().Argb, (alpha << 24) | 0x00FF0000u) << at;
    }
    // Alpha 0 at the tenth tick: the world drops the beam then, so it is
    // no longer there to draw (nor to ask).
    w_.World().Tick();
    EXPECT_TRUE(w_.World().Effects().empty());
    // Ten ticks have passed, yet the beam has struck only once.
    ASSERT_EQ(log_->Hits.size(), 1u);
    EXPECT_EQ(log_->Hits[0].Args.impactPosition, Aim);
}

TEST_F(ArcBeamTest, WithoutInaccuracyNothingIsDrawnFromTheSharedGenerator) {
    Start(Muzzle);
    // The generator is shared by the whole simulation, so a needless draw would change every later
    // random result. No tick runs in between, which pins the check to the beam's creation.
    const int32_t before = w_.World().SharedRandom().TotalCount();
    ArcBeamProjectile& beam = Beam(Shot(Aim));
    EXPECT_EQ(w_.World().SharedRandom().TotalCount(), before);
    EXPECT_EQ(beam.Target(), Aim);
}

TEST(ArcBeamInaccuracy, TheSpreadIsWorkedOutPast32Bits) {
    // 50000 x 50000 wraps in 32 bits; both give a spread of 25000, and the
    // same start draws the same offsets in the two worlds.
    struct Setting {
        int32_t inaccuracy;
        int32_t range;
    };
    std::vector<Int3Position> targets;
    // Spread is inaccuracy * distance / range: 50000 * 50000 / 100000 and 5000 * 50000 / 10000 are
    // both 25000. Only the first product, 2500000000, exceeds a signed 32-bit integer, so the
    // second setting serves as the control.
    for (const Setting s : {Setting{50000, 100000}, Setting{5000, 10000}}) {
        // Each pass needs a new world, as a generator already used would give other offsets.
        ArcBeamTest t;
        t.Start(Muzzle);
        t.weapon_.Range = WorldLength(s.range);
        t.config_.Inaccuracy = WorldLength(s.inaccuracy);
        const int32_t before = t.w_.World().SharedRandom().TotalCount();
        targets.push_back(t.Beam(t.Shot(Muzzle + Int3Offset(50000, 0, 0))).Target());
        EXPECT_EQ(t.w_.World().SharedRandom().TotalCount() - before, 4) << "two draws for X, two for Y";
    }
    EXPECT_EQ(targets[0], targets[1]);
    // Equal targets alone would also result if no offset were applied at all.
    EXPECT_NE(targets[0], Muzzle + Int3Offset(50000, 0, 0));
}

TEST_F(ArcBeamTest, ABlockedBeamStrikesWhereTheBlockerStands) {
    Start(Muzzle);
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<ArcWall>());
    // The wall stands on the beam's line, 1536 from the muzzle and well short of the aim point.
    w_.Unit(w_.enemy, Int3Position(3072, 1536, 0), std::move(parts));
    config_.Blockable = true;
    ArcBeamProjectile& beam = Beam(Shot(Aim));
    w_.World().Tick();
    ASSERT_EQ(log_->Hits.size(), 1u);
    EXPECT_EQ(log_->Hits[0].Args.impactPosition, Int3Position(3072, 1536, 0));
    EXPECT_EQ(beam.Target(), Int3Position(3072, 1536, 0));
}

TEST_F(ArcBeamTest, ItFollowsAGuidedTargetAndKeepsTheLastPointOnceItIsLost) {
    Victim("victim", Int3Position(3072, 3072, 0));
    Start(Muzzle);
    weapon_.AimsAtCenter = true;
    ProjectileArgs args = Shot(Aim);
    // The target is the unit at (3072, 3072), while the shot itself still points at Aim, so the
    // first tick shows whether the beam follows the unit.
    args.Target = CommandTarget::Entity(victims_[0]->shared_from_this());
    ArcBeamProjectile& beam = Beam(args);
    w_.World().Tick();
    EXPECT_EQ(beam.Target(), Int3Position(3072, 3072, 0));
    // With no hit points left the target counts as lost. The beam must then keep the unit's last
    // point and not fall back to Aim.
    victims_[0]->Get<Common::Testing::RecordingHealth>().HitPoints = 0;
    w_.World().Tick();
    EXPECT_EQ(beam.Target(), Int3Position(3072, 3072, 0));
}

TEST_F(ArcBeamTest, TheOwnersColourStandsInForTheColourWhenAsked) {
    Start(Muzzle);
    config_.UseOwnerColour = true;
    // Create is called directly because it picks between the configured and the owner's colour.
    // The effect is never added to the world, so the test owns it.
    std::unique_ptr<WorldEffect> effect = config_.Create(Shot(Aim));
    RenderableList keep = effect->Renderables(view_);
    ASSERT_FALSE(keep.empty());
    EXPECT_EQ(dynamic_cast<const ArcBeamDrawItem&>(*keep[0]).Colour(), w_.viewer->Colour());
}

TEST(ArcBeamDrawItem, ItDrawsSeparateLinesAlongTheArcFromEndToEnd) {
    ArcBeamDrawItem item(Int3Position(0, 1000, 0), Int3Position(1000, 1000, 0), 4, TurnAngle::FromDegrees(30),
                         ArgbColor(0xFFFF0000u), WorldLength(86), 4);
    ::Veltor::Testing::PlainDrawView view;
    Common::Testing::RecordingColourDrawer world, screen;
    item.Draw(view, world, screen);
    ASSERT_EQ(world.calls.size(), 1u);
    const Common::Testing::DrawCall& call = world.calls[0];
    EXPECT_EQ(call.Kind, "polyline");
    EXPECT_FALSE(call.Joined);
    EXPECT_EQ(call.Width, 86);
    // Four segments need five points, which makes Points[2] the middle one. Y grows downwards, so
    // a lifted point has the smaller Y.
    ASSERT_EQ(call.Points.size(), 5u);
    EXPECT_EQ(call.Points.front(), (Float3Vector{0, 1000, 1000}));
    EXPECT_EQ(call.Points.back(), (Float3Vector{1000, 1000, 1000}));
    EXPECT_LT(call.Points[2].Y, 1000.0f) << "the middle is lifted";

    RenderablePtr moved = item.OffsetBy(Int3Offset(10, 0, 0));
    EXPECT_EQ(moved->Position(), Int3Position(10, 1000, 0));
    // Both ends move together: the far end goes from 1000 to 1010. Moving only the start would
    // stretch the arc.
    EXPECT_EQ(dynamic_cast<const ArcBeamDrawItem&>(*moved).Target(), Int3Position(1010, 1000, 0));
    // The item keeps its own Z offset: asking for 1 still gives 4.
    EXPECT_EQ(item.WithZOffset(1)->ZOffset(), 4);
}

// The first text belongs to the weapon, the second to the projectile, and the flag says whether
// the pair is accepted. The spread is divided by the range, so a range of 0 is allowed only when
// the inaccuracy is 0 too.
TEST(ArcBeamRules, NoSegmentsOrAnInaccuracyWithoutRangeIsRefused) {
    Testing::ExpectShotRules("ArcBeam", {{"", "Segments: 0", false},
                                         {"Range: 0", "Inaccuracy: 64", false},
                                         {"Range: 0", "Inaccuracy: 0", true},
                                         {"", "Inaccuracy: 64", true}});
}

} // namespace ArcBeamProjectileTests
} // namespace Veltor::Yarv2
