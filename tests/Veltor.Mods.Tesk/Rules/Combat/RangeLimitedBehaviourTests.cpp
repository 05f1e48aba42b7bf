/*
 * Fires beams from a fixed muzzle and checks tick by tick where their far end lies, when they do
 * damage, when they leave the world and what they draw. The fixture's Fire builds a beam from
 * config_ and hands it to the world, so settings have to be changed before firing. Hits collect in
 * one shared log, which tests clear or count as running totals. The last two tests build the draw
 * item directly, without a world.
 */
#include "Veltor.Mods.Tesk/Effects/ModelDrawItem.h"
#include "Veltor.Mods.Tesk/Rules/Combat/RangeLimitedBehaviour.h"
#include "Veltor.Mods.Tesk/Rules/Combat/RangeLimitedBehaviourConfig.h"

#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "TestSupport/Graphics/PlainDrawView.h"

#include "Veltor.Mods.Common/Combat/ShotWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

using namespace Common::Testing;

const Int3Position BeamMuzzle(1536, 1536, 0);
const Int3Position BeamAim(1536 + 2048, 1536, 0);
// Lies off the line from the muzzle to BeamAim and farther out, so a beam that follows the victim
// ends at a clearly different point from one that does not.
const Int3Position BeamVictimCentre(1536 + 3072, 1536 + 1024, 0);

class BeamTest : public ShotTest {
protected:
    void SetUp() override {
        Victim("victim", BeamVictimCentre);
        Start(BeamMuzzle);
        weapon_.AimsAtCenter = true;
    }
    // Aims at BeamAim but names the victim as target, so the far end reaches the victim only if
    // the beam tracks it.
    ProjectileArgs AtVictim() const {
        ProjectileArgs args = Shot(BeamAim);
        args.Target = CommandTarget::Entity(victims_[0]->shared_from_this());
        return args;
    }
    // Create returns an owning pointer to a more general effect type. Ownership moves through
    // release into a pointer of the concrete type and on to Add. The returned reference is usable
    // only while the beam exists, so tests read it before its lifetime runs out.
    RangeLimitedBehaviour& Fire(const ProjectileArgs& args) {
        auto effect = config_.Create(args);
        return Add(std::unique_ptr<RangeLimitedBehaviour>(static_cast<RangeLimitedBehaviour*>(effect.release())));
    }
    RangeLimitedBehaviourConfig config_;
};

// Per tick: whether an impact landed, and whether the beam is still in the
// world after the tick.
TEST_F(BeamTest, ImpactsLandOnTheFirstTicksAndTheBeamGoesAfterItsLifetime) {
    struct Case {
        const char* what;
        int32_t lifetime, impactDuration;
        std::vector<bool> impacts, present;
    };
    // With lifetime 4 and impact duration 3, hits land on ticks 1 to 3, the beam is still present
    // after tick 4, and tick 5 removes it. Lifetime 0 is removed on the first tick without a hit.
    for (const Case& c :
         {Case{"defaults", 2, 1, {true, false, false}, {true, true, false}}, Case{"lifetime 0", 0, 3, {false}, {false}},
          Case{"impacts capped at the lifetime", 2, 5, {true, true, false}, {true, true, false}},
          Case{"three impacts", 4, 3, {true, true, true, false, false}, {true, true, true, true, false}}}) {
        SCOPED_TRACE(c.what);
        config_.Lifetime = c.lifetime;
        config_.ImpactDuration = c.impactDuration;
        RangeLimitedBehaviour& beam = Fire(Shot(BeamAim));
        // The lifetime caps the impacts: lifetime 2 with duration 5 leaves 2, and lifetime 0 with
        // duration 3 leaves none.
        EXPECT_EQ(beam.ImpactTicksLeft(), std::min(c.lifetime, c.impactDuration));
        for (size_t tick = 0; tick < c.impacts.size(); ++tick) {
            SCOPED_TRACE(tick + 1);
            const size_t before = log_->Hits.size();
            w_.World().Tick();
            EXPECT_EQ(log_->Hits.size() > before, c.impacts[tick]);
            EXPECT_EQ(CountEffects<RangeLimitedBehaviour>(), c.present[tick] ? 1 : 0);
        }
        // A beam left over from this case would add hits and effects to the next one, which shares
        // the same world and log.
        ASSERT_EQ(CountEffects<RangeLimitedBehaviour>(), 0);
        log_->Hits.clear();
    }
}

TEST_F(BeamTest, TheImpactLandsAtTheFarEndWithTheShotsArgs) {
    Fire(Shot(BeamAim, TurnAngle(256)));
    w_.World().Tick();
    ASSERT_EQ(log_->Hits.size(), 1u);
    EXPECT_EQ(log_->Hits[0].Target.Kind(), TargetKind::Terrain);
    EXPECT_EQ(log_->Hits[0].Target.CenterPosition(), BeamAim);
    EXPECT_EQ(log_->Hits[0].Args.sourcePosition, std::optional<Int3Position>(BeamMuzzle));
    EXPECT_EQ(log_->Hits[0].Args.firer.get(), firer_);
    EXPECT_EQ(log_->Hits[0].Args.impactPosition, BeamAim);
}

TEST_F(BeamTest, TheFarEndFollowsALiveTargetOnlyWhenTracking) {
    for (const bool track : {true, false}) {
        SCOPED_TRACE(track);
        config_.TrackTarget = track;
        config_.Lifetime = 3;
        RangeLimitedBehaviour& beam = Fire(AtVictim());
        // Even a tracking beam starts at the aimed point; the victim's position is taken over only
        // when the beam ticks.
        EXPECT_EQ(beam.EndPosition(), BeamAim);
        w_.World().Tick();
        w_.World().Tick();
        EXPECT_EQ(beam.EndPosition(), track ? BeamVictimCentre : BeamAim);
        // The log is not cleared between the passes, and each beam hits once, so the total is 1
        // after the first pass and 2 after the second.
        ASSERT_EQ(log_->Hits.size(), track ? 1u : 2u);
        EXPECT_EQ(log_->Hits.back().Target.CenterPosition(), track ? BeamVictimCentre : BeamAim);
    }
}

TEST_F(BeamTest, ADeadTargetLeavesTheFarEndWhereItWas) {
    // Three ticks follow, so a lifetime of 4 keeps both beams in the world while their ends are
    // read.
    config_.Lifetime = 4;
    RangeLimitedBehaviour& tracked = Fire(AtVictim());
    w_.World().Tick();
    ASSERT_EQ(tracked.EndPosition(), BeamVictimCentre);
    w_.World().RemoveEntity(*victims_[0]);
    // Fired after the victim has left the world, this beam never sees it alive and keeps the aimed
    // point, while the earlier one keeps the last place it saw.
    RangeLimitedBehaviour& late = Fire(AtVictim());
    w_.World().Tick();
    w_.World().Tick();
    EXPECT_EQ(tracked.EndPosition(), BeamVictimCentre);
    EXPECT_EQ(late.EndPosition(), BeamAim);
}

TEST_F(BeamTest, ItDrawsAsOneItemFromTheMuzzleToTheFarEnd) {
    config_.DrawValueA = 2;
    config_.DrawValueB = 3;
    RangeLimitedBehaviour& beam = Fire(AtVictim());
    // The tick moves the far end to the victim; before it the item would still reach only to
    // BeamAim.
    w_.World().Tick();
    const RenderableList items = beam.Renderables(::Veltor::Testing::PlainDrawView());
    ASSERT_EQ(items.size(), 1u);
    const auto* item = dynamic_cast<const ModelDrawItem*>(items[0].get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Position(), BeamMuzzle);
    // Length is the vector from muzzle to far end, here (3072, 1024, 0), not a distance.
    EXPECT_EQ(item->Length(), BeamVictimCentre - BeamMuzzle);
    EXPECT_EQ(item->ZOffset(), 0);
    EXPECT_TRUE(item->Marked());
    EXPECT_EQ(item->ValueA(), 2);
    EXPECT_EQ(item->ValueB(), 3);
    EXPECT_EQ(item->ResourceA(), config_.DrawResourceA);
    EXPECT_EQ(item->ResourceD(), config_.DrawResourceD);
}

TEST(ModelDrawItem, CopiesKeepTheirValuesAndOnlyTheOffsetMovesTheBeam) {
    const Int3Position at(100, 200, 300);
    const Int3Offset length(3000, -600, 90);
    auto item =
        std::make_shared<ModelDrawItem>(at, 7, length, ArgbColor(0xFF112233), ArgbColor(0xFF445566), 1, 32, 2, 64);
    EXPECT_FALSE(item->Palette().has_value());
    const auto zOffset = std::dynamic_pointer_cast<const ModelDrawItem>(item->WithZOffset(5));
    // The requested offset of 5 is ignored: the copy keeps the 7 it was built with.
    EXPECT_EQ(zOffset->ZOffset(), 7);
    EXPECT_EQ(zOffset->Position(), at);
    const auto palette = std::dynamic_pointer_cast<const ModelDrawItem>(item->WithPalette(std::nullopt));
    EXPECT_EQ(palette->Length(), length);
    const auto moved = std::dynamic_pointer_cast<const ModelDrawItem>(item->OffsetBy(Int3Offset(10, 20, 30)));
    EXPECT_EQ(moved->Position(), Int3Position(110, 220, 330));
    EXPECT_EQ(moved->Length(), length);
    EXPECT_EQ(moved->ZOffset(), 7);
    // These two return the item itself and not a copy, so the pointers are compared.
    EXPECT_EQ(item->AsMarked().get(), item.get());
    EXPECT_EQ(item->PrepareRender(::Veltor::Testing::PlainDrawView()).get(),
              static_cast<const PreparedRenderable*>(item.get()));
}

TEST(ModelDrawItem, StrokesJoinBothEndsThroughDisplacedThirdsAndStayCachedForThePlace) {
    const Int3Position at(0, 0, 0);
    const Int3Offset length(3072, 0, 0);
    auto item =
        std::make_shared<ModelDrawItem>(at, 0, length, ArgbColor(0xFFFFFFFF), ArgbColor(0x80808080), 2, 32, 1, 64);
    const ModelDrawItem::StrokeList& strokes = item->Strokes();
    ASSERT_EQ(strokes.size(), 3u);
    // The dim strokes first, then the bright one.
    EXPECT_EQ(strokes[0].Colour, ArgbColor(0x80808080));
    EXPECT_EQ(strokes[0].Width, 64);
    EXPECT_EQ(strokes[2].Colour, ArgbColor(0xFFFFFFFF));
    EXPECT_EQ(strokes[2].Width, 32);
    for (const ModelDrawItem::Stroke& stroke : strokes) {
        EXPECT_EQ(stroke.Points[0], at);
        EXPECT_EQ(stroke.Points[3], at + length);
        for (int third : {1, 2}) {
            // The inner points belong near 1024 and 2048, the thirds of the 3072 length. Each may
            // stray by up to an eighth of the length, 384, along X and Y, but not in height.
            const Int3Offset off = stroke.Points[third] - Int3Position(1024 * third, 0, 0);
            EXPECT_LE(std::abs(off.X), 3072 / 8);
            EXPECT_LE(std::abs(off.Y), 3072 / 8);
            EXPECT_EQ(off.Z, 0);
        }
    }
    // Comparing addresses shows that the second call returns the stored list and does not work out
    // new displacements.
    EXPECT_EQ(&item->Strokes(), &strokes);
    // A moved copy works its strokes out for its own place.
    const auto moved = std::dynamic_pointer_cast<const ModelDrawItem>(item->OffsetBy(Int3Offset(1024, 0, 0)));
    EXPECT_EQ(moved->Strokes()[0].Points[0], Int3Position(1024, 0, 0));
    EXPECT_EQ(moved->Strokes()[0].Points[3], Int3Position(4096, 0, 0));
}

} // namespace
} // namespace Veltor::Tesk::Testing
