/*
 * Checks how a helix item turns a shared beam state, shared settings and an index into a single
 * polyline on the world drawer. Tests adjust the fixture's beam or settings, build an item through
 * Item(), then read its getters, its points or the calls kept by the recording drawers. The
 * fixture's turn step of 0 holds the angle still, so positions can be worked out by hand until a
 * test sets another step.
 */
#include "Veltor.Mods.Common/DrawItems/HelixItem.h"

#include "Veltor.Game/Support/Errors.h"

#include "RecordingColourDrawer.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace HelixItemTests {

struct HelixTest : ::testing::Test {
    HelixTest() {
        beam->Colour = ArgbColor(0x80123456u);
        beam->Cycles = 2;
        beam->Step = {100, 0, 0};
        beam->AxisA = {0, 1024, 0};
        beam->AxisB = {0, 0, 1024};
        beam->TurnStep = TurnAngle(0);
        settings->Width = 3;
        settings->BaseRadius = 400;
        settings->AlphaChange = -8;
        settings->PointsPerCycle = 16;
    }
    HelixItem Item(int32_t index) { return HelixItem({0, 0, 0}, 2, beam, settings, index); }

    std::shared_ptr<HelixBeamState> beam = std::make_shared<HelixBeamState>();
    std::shared_ptr<HelixSettings> settings = std::make_shared<HelixSettings>();
    Veltor::Testing::PlainDrawView view{{}, 2.0f};
    Testing::RecordingColourDrawer world;
    Testing::RecordingColourDrawer screen;
};

TEST_F(HelixTest, TheAlphaFallsPerTickAndTheRadiusGrows) {
    settings->RadiusGrowth = 10;
    settings->PhaseStep = 32;
    struct Case {
        int32_t Index;
        int32_t Alpha;
        int32_t Radius;
    };
    // Alpha starts from the 0x80 (128) in the beam's colour and adds AlphaChange once per index:
    // 128 - 8 * 15 = 8. Index 16 lands exactly on 0, while index 40 would give -192 and so shows
    // the lower clamp. The radius keeps growing meanwhile: 400 + 10 * 40 = 800.
    for (Case c : {Case{0, 128, 400}, Case{1, 120, 410}, Case{15, 8, 550}, Case{16, 0, 560}, Case{40, 0, 800}}) {
        HelixItem item = Item(c.Index);
        EXPECT_EQ(item.Alpha(), c.Alpha) << c.Index;
        EXPECT_EQ(item.Radius(), c.Radius) << c.Index;
        EXPECT_EQ(item.StartAngle(), TurnAngle(32 * c.Index));
    }
    // 128 + 2 * 100 = 328 would not fit the alpha byte.
    settings->AlphaChange = 100;
    EXPECT_EQ(Item(2).Alpha(), 255) << "clamped at opaque";
}

TEST_F(HelixTest, TheFarEndTapersToAHalfAndThenAQuarter) {
    HelixItem item = Item(0);
    item.Draw(view, world, screen);
    ASSERT_EQ(world.calls.size(), 1u);
    const auto& call = world.calls[0];
    EXPECT_EQ(call.Kind, "polyline");
    EXPECT_FALSE(call.Joined);
    EXPECT_EQ(call.Width, 6.0f);
    EXPECT_EQ(call.Colour.Argb, 0x80123456u);
    // Two cycles of 16 points each.
    ASSERT_EQ(call.Points.size(), 32u);
    // The angle stays 0, so each point sits its radius out along axis A:
    // point 31 is at the start, each lower index one step further.
    for (int32_t k = 0; k < 32; ++k) {
        // The lowest 16 indices are the far cycle at a quarter of 400, the next 16 take half. With
        // two cycles no point is left over for the full radius.
        int32_t r = k < 16 ? 100 : 200;
        Int3Position p{(31 - k) * 100, r, 0};
        EXPECT_EQ(call.Points[static_cast<std::size_t>(k)], view.ScreenPositionWithDepth(p)) << k;
    }
}

TEST_F(HelixTest, PointsTurnAroundTheBeam) {
    beam->Cycles = 3;
    settings->PointsPerCycle = 1;
    beam->TurnStep = TurnAngle(256);
    // One point per cycle puts each of the three points on its own taper level. A step of 256 is a
    // quarter turn, so points 2, 1 and 0 have the angles 0, 256 and 512.
    auto points = Item(0).Points(view);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2], view.ScreenPositionWithDepth({0, 400, 0})) << "the full radius at angle 0";
    EXPECT_EQ(points[1], view.ScreenPositionWithDepth({100, 0, 200})) << "half the radius along axis B";
    EXPECT_EQ(points[0], view.ScreenPositionWithDepth({200, -100, 0})) << "a quarter, turned half way";
}

TEST_F(HelixTest, NothingIsDrawnWithoutAStepOrWithANegativeCount) {
    settings->BaseRadius = 100000;
    beam->Step = Int3Offset::Zero;
    Item(0).Draw(view, world, screen);
    EXPECT_TRUE(world.calls.empty());
    beam->Step = {1, 0, 0};
    beam->Cycles = -1;
    Item(0).Draw(view, world, screen);
    EXPECT_TRUE(world.calls.empty());
    // Zero cycles differs from a negative count: the call is still made. The drawer needs no
    // clearing before this, since the two draws above recorded nothing.
    beam->Cycles = 0;
    Item(0).Draw(view, world, screen);
    ASSERT_EQ(world.calls.size(), 1u);
    EXPECT_TRUE(world.calls[0].Points.empty()) << "no points is an empty line";
}

TEST_F(HelixTest, CopiesGoThroughTheConstructor) {
    auto item = std::make_shared<HelixItem>(Int3Position{1, 2, 3}, 4, beam, settings, 5);
    auto moved = std::dynamic_pointer_cast<const HelixItem>(item->OffsetBy({10, 10, 10}));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Position(), (Int3Position{11, 12, 13}));
    EXPECT_EQ(moved->ZOffset(), 4);
    EXPECT_EQ(moved->Alpha(), item->Alpha());
    auto deeper = std::dynamic_pointer_cast<const HelixItem>(item->WithZOffset(-6));
    ASSERT_NE(deeper, nullptr);
    EXPECT_EQ(deeper->ZOffset(), -6);
    EXPECT_EQ(deeper->Index(), 5);
    EXPECT_EQ(item->ZOffset(), 4);
    // Both shared objects are required at construction, so the error comes before any drawing.
    EXPECT_THROW(HelixItem({}, 0, nullptr, settings, 0), NullReferenceError);
    EXPECT_THROW(HelixItem({}, 0, beam, nullptr, 0), NullReferenceError);
}

} // namespace HelixItemTests
} // namespace Veltor::Common
