/*
 * Checks the wave beam in three layers: the geometry of its draw item, the life of the projectile
 * over world ticks, and the limits its configuration accepts. Draw hands an item to recording
 * drawers, so the expected lines can be worked out by hand from beam, wavelength and segment
 * count. The fixture adds a projectile to a small shot world, ticks that world and reads the beam
 * back through the item it renders. Its tests call Start before they build the shot.
 */
#include "Veltor.Mods.Yarv2/DrawItems/WaveBeamDrawItem.h"
#include "Veltor.Mods.Yarv2/Projectiles/WaveBeamProjectile.h"
#include "Veltor.Mods.Yarv2/Projectiles/WaveBeamProjectileConfig.h"

#include "Veltor.Mods.Common/Combat/ShotWorld.h"
#include "Veltor.Mods.Common/DrawItems/RecordingColourDrawer.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include "ShotRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Yarv2 {
namespace WaveBeamProjectileTests {

using Common::Testing::DrawCall;
using Common::Testing::RecordingColourDrawer;

const Int3Position Muzzle(1536, 1536, 0);
const ArgbColor Green(0x8000FF00u);

// The lines are expected on the world drawer and the screen drawer must stay empty. The plain view
// leaves sizes unscaled, so a source at X 100 is drawn at X 100.
std::vector<DrawCall> Draw(Int3Offset beam, int32_t amplitude, int32_t wavelength, int32_t segments) {
    WaveBeamDrawItem item(Int3Position(100, 1000, 0), 0, beam, WorldLength(16), Green, amplitude, wavelength, segments);
    ::Veltor::Testing::PlainDrawView view;
    RecordingColourDrawer world, screen;
    item.Draw(view, world, screen);
    EXPECT_TRUE(screen.calls.empty());
    return world.calls;
}

TEST(WaveBeamDrawItem, TheWaveCoversWholeWavelengthsAndALongOneIsCapped) {
    struct Case {
        const char* name;
        Int3Offset beam;
        int32_t wavelength;
        int32_t segments;
        std::size_t lines;
    };
    // Waves are rounded up, then multiplied by the segments in each: 1000 / 512 gives 2 waves and
    // 16 lines, 1025 / 512 gives 3 waves and 24. In the last row 3000000 waves of 1024 segments
    // come to 3072000000, past a signed 32-bit integer as well as past the cap.
    const Case cases[] = {
        {"an exact multiple", {1024, 0, 0}, 512, 8, 16},
        {"short of one wave more", {1000, 0, 0}, 512, 8, 16},
        {"just past two waves", {1025, 0, 0}, 512, 8, 24},
        {"no beam", {0, 0, 0}, 512, 8, 0},
        {"a long beam of short waves", {3000000, 0, 0}, 1, 1024, WaveBeamDrawItem::MaxSegments},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Draw(c.beam, 128, c.wavelength, c.segments).size(), c.lines);
    }
}

TEST(WaveBeamDrawItem, TheLineSwingsInHeightFromAFlatFirstSegment) {
    // Four segments a wave of 512: steps of 128 along X, phases a quarter
    // turn apart.
    const std::vector<DrawCall> calls = Draw(Int3Offset(1024, 0, 0), 128, 512, 4);
    ASSERT_EQ(calls.size(), 8u);
    const float heights[] = {0, 128, 0, -128, 0, 128, 0, -128};
    Float3Vector previous{100, 1000, 1000};
    for (std::size_t k = 0; k < calls.size(); ++k) {
        SCOPED_TRACE(k);
        // Height is taken off the drawn Y, while the third value keeps the ground Y of 1000.
        const Float3Vector end{100.0f + 128.0f * static_cast<float>(k), 1000.0f - heights[k], 1000.0f};
        EXPECT_EQ(calls[k], (DrawCall{"line", {previous, end}, 16, Green, Green}));
        previous = end;
    }

    // Flat at amplitude 0: the wave is a straight line.
    for (const DrawCall& call : Draw(Int3Offset(1024, 0, 0), 0, 512, 4))
        for (const Float3Vector& p : call.Points) EXPECT_EQ(p.Y, 1000.0f);
}

TEST(WaveBeamDrawItem, TheStepOfALongBeamIsWorkedOutPast32Bits) {
    // 3000000 x 1024 wraps in 32 bits; the step is one wavelength.
    const std::vector<DrawCall> calls = Draw(Int3Offset(3000000, 0, 0), 0, 1024, 1);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[1].Points[1].X, 100.0f + 1024.0f);
}

TEST(WaveBeamDrawItem, CopiesKeepTheBeamAndTheDepthOffset) {
    WaveBeamDrawItem item(Int3Position(1, 2, 3), 7, Int3Offset(10, 0, 0), WorldLength(16), Green, 5, 512, 8);
    // The depth offset from construction stays: asking for 99 still gives 7.
    EXPECT_EQ(item.WithZOffset(99)->ZOffset(), 7);
    RenderablePtr moved = item.OffsetBy(Int3Offset(5, 5, 5));
    EXPECT_EQ(moved->Position(), Int3Position(6, 7, 8));
    // Moving shifts the source alone. The beam is relative to it, so adding the offset here too
    // would change its direction.
    EXPECT_EQ(dynamic_cast<const WaveBeamDrawItem&>(*moved).Beam(), Int3Offset(10, 0, 0));
    EXPECT_TRUE(item.Marked());
}

class WaveBeamTest : public Common::Testing::ShotTest {
protected:
    WaveBeamProjectile& Beam(const ProjectileArgs& args) {
        // Tests change config_ before this call, because the configuration is completed here,
        // ahead of the constructor.
        config_.RulesLoaded();
        return Add(std::make_unique<WaveBeamProjectile>(args, config_));
    }
    // The pointer borrows from keep, which is replaced on each call, so a pointer from an earlier
    // call must not be used again. Null means no item, or one of another type.
    const WaveBeamDrawItem* Item(const WaveBeamProjectile& beam, RenderableList& keep) const {
        keep = beam.Renderables(view_);
        return keep.empty() ? nullptr : dynamic_cast<const WaveBeamDrawItem*>(keep[0].get());
    }

    WaveBeamProjectileConfig config_;
    ::Veltor::Testing::PlainDrawView view_;
};

TEST_F(WaveBeamTest, TheWaveGrowsFromFlatAndTheBeamGoesOnTheTickItsDurationEnds) {
    Start(Muzzle);
    WaveBeamProjectile& beam = Beam(Shot(Muzzle + Int3Offset(2048, 0, 0)));
    RenderableList keep;
    const WaveBeamDrawItem* item = Item(beam, keep);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Amplitude(), 0) << "flat before the first tick";
    EXPECT_EQ(item->Beam(), Int3Offset(2048, 0, 0));
    for (int32_t tick = 1; tick <= 14; ++tick) {
        w_.World().Tick();
        item = Item(beam, keep);
        ASSERT_NE(item, nullptr) << tick;
        // Integer division: tick 1 gives 128 / 15 = 8, tick 7 gives 59 and tick 14 gives 119, so
        // the full 128 is not seen before the beam goes.
        EXPECT_EQ(item->Amplitude(), 128 * tick / 15) << tick;
    }
    EXPECT_EQ(w_.World().Effects().size(), 1u);
    // The fifteenth tick removes the beam, so the reference to it must not be used from here on.
    w_.World().Tick();
    EXPECT_TRUE(w_.World().Effects().empty());
    ASSERT_EQ(log_->Hits.size(), 1u);
    EXPECT_EQ(log_->Hits[0].Args.impactPosition, Muzzle + Int3Offset(2048, 0, 0));
}

TEST_F(WaveBeamTest, ItFollowsAGuidedTargetAndKeepsTheLastPointOnceItIsLost) {
    Victim("victim", Int3Position(3072, 3072, 0));
    Start(Muzzle);
    config_.GrowAmplitude = false;
    ProjectileArgs args = Shot(Muzzle + Int3Offset(2048, 0, 0));
    args.Target = CommandTarget::Entity(victims_[0]->shared_from_this());
    WaveBeamProjectile& beam = Beam(args);
    w_.World().Tick();
    // The shot was aimed at (3584, 1536, 0), so this point can only have come from the guided
    // target.
    EXPECT_EQ(beam.Target(), Int3Position(3072, 3072, 0));
    EXPECT_EQ(beam.CurrentAmplitude(), 128);
    victims_[0]->Get<Common::Testing::RecordingHealth>().HitPoints = 0; // no longer a valid target
    // A lost target leaves the end where it was, not back at the aim point, and brings no second
    // hit.
    for (int i = 0; i < 3; ++i) w_.World().Tick();
    EXPECT_EQ(beam.Target(), Int3Position(3072, 3072, 0));
    EXPECT_EQ(log_->Hits.size(), 1u);
}

TEST(WaveBeamRules, AWavelengthBelowOneOrSegmentsOutsideTheirRangeAreRefused) {
    // The empty weapon line keeps the default range, so the projectile's line alone decides. 1024
    // is the last segment count accepted.
    Testing::ExpectShotRules("WaveBeam", {{"", "Wavelength: 0", false},
                                          {"", "SegmentsPerWave: 0", false},
                                          {"", "SegmentsPerWave: 1025", false},
                                          {"", "SegmentsPerWave: 1024", true},
                                          {"", "Wavelength: 1", true}});
}

} // namespace WaveBeamProjectileTests
} // namespace Veltor::Yarv2
