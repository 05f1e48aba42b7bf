/*
 * Exercises a shaker that gathers timed effects and on each tick turns them into a small move of
 * the viewport's centre. Intensity falls with an effect's distance from that centre and is capped,
 * multipliers are summed within bounds, and their product drives a sine on X and a cosine on Y by
 * the tick count. A renderer has to be attached before intensity can be worked out.
 */
#include "Veltor.Game/Presentation/ScreenShaker.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Errors.h"

#include "PresentationFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Veltor {
namespace ScreenShakerTests {

class ScreenShakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Viewport& view = f.renderer->Viewport();
        view.SetZoom(1.0f);
        view.SetCentre({480, 240});
        shaker = config.Create();
        shaker->AttachRenderer(f.renderer->World(), *f.renderer);
        // Taken after SetCentre, so that an effect placed here lies at distance zero from the
        // view.
        centre = view.CentrePosition();
    }
    Int3Position Away(int32_t x) const { return {centre.X + x, centre.Y, centre.Z}; }

    Testing::PresentationFixture f;
    ScreenShakerConfig config;
    std::unique_ptr<ScreenShaker> shaker;
    Int3Position centre;
};

TEST_F(ScreenShakerTest, IntensityFallsWithTheSquaredDistanceAndIsCapped) {
    shaker->AddEffect(10, Away(1024), 1); // one cell: 100 before the cap
    EXPECT_EQ(shaker->Intensity(), 10.0f);
    ScreenShaker far(config);
    far.AttachRenderer(f.renderer->World(), *f.renderer);
    // 100 / (10 * 10) gives 1, which is under the cap of 10. Each case has its own shaker because
    // effects add up within one.
    far.AddEffect(10, Away(10 * 1024), 1); // 100 cells squared
    EXPECT_EQ(far.Intensity(), 1.0f);
    ScreenShaker atCentre(config);
    atCentre.AttachRenderer(f.renderer->World(), *f.renderer);
    atCentre.AddEffect(10, centre, 3);
    EXPECT_EQ(atCentre.Intensity(), 10.0f); // an infinite share
    atCentre.AddEffect(10, centre, 0);
    EXPECT_EQ(atCentre.Intensity(), 10.0f); // the empty effect adds nothing
    ScreenShaker empty(config);
    empty.AttachRenderer(f.renderer->World(), *f.renderer);
    empty.AddEffect(10, centre, 0);
    empty.AddEffect(10, Away(10 * 1024), 1);
    EXPECT_EQ(empty.Intensity(), 1.0f); // not 0 / 0: the other effect still counts
}

TEST_F(ScreenShakerTest, MultipliersSumWithinTheBounds) {
    for (int i = 0; i < 5; ++i) shaker->AddEffect(10, centre, 1);
    EXPECT_EQ(shaker->Multiplier(), Float2Vector(3.0f, 3.0f));
    ScreenShaker other(config);
    // No renderer is attached, as multipliers do not depend on distance. X sums to -3.5 and is
    // held at -3, while Y's 0.75 is within the bounds.
    other.AddEffect(1, centre, 1, -1.5f, 0.25f);
    other.AddEffect(1, centre, 1, -2.0f, 0.5f);
    EXPECT_EQ(other.Multiplier(), Float2Vector(-3.0f, 0.75f));
}

TEST_F(ScreenShakerTest, TheOffsetOscillatesWithPeriodsOfFourAndFiveTicks) {
    shaker->AddEffect(-1, centre, 1, 0.5f, 0.25f); // i = 10
    Float2Vector o = shaker->CurrentOffset();
    EXPECT_EQ(o.X, 0.0f);
    // At tick 0 the sine is 0 and the cosine is 1, which leaves X at 0 and Y at 10 * 0.25.
    EXPECT_EQ(o.Y, 2.5f);
    shaker->Tick();
    o = shaker->CurrentOffset();
    EXPECT_FLOAT_EQ(o.X, 5.0f);
    EXPECT_FLOAT_EQ(o.Y, 2.5f * static_cast<float>(std::cos(2 * std::numbers::pi / 5)));
    shaker->Tick();
    EXPECT_NEAR(shaker->CurrentOffset().X, 0.0f, 1e-5f);
}

TEST_F(ScreenShakerTest, TicksMoveTheCentreOverTheZoomAndDropEndedEffects) {
    Viewport& view = f.renderer->Viewport();
    shaker->Tick(); // no effects: only the count moves
    EXPECT_EQ(shaker->TickCount(), 1);
    EXPECT_EQ(view.Centre(), Int2Pair(480, 240));

    // At tick 1 the offset is (10 m.X, 10 m.Y cos(2 pi / 5)) = (7.9, about -7.9).
    view.SetZoom(2.0f);
    view.SetCentre({480, 240});
    (void)view.VisibleCells();
    shaker->AddEffect(0, centre, 1, 0.79f, -2.5565f);
    shaker->Tick();
    // Over zoom 2 the offset is about (3.95, -3.95). It is cut toward zero before being added,
    // giving 483 and 237; cutting the sum instead would give 236 for Y.
    EXPECT_EQ(view.Centre(), Int2Pair(483, 237));
    EXPECT_TRUE(view.VisibleCellsDirty());
    EXPECT_TRUE(shaker->Effects().empty()); // duration 0: one shake, then gone
    EXPECT_EQ(shaker->TickCount(), 2);

    shaker->AddEffect(-1, centre, 1); // already past its end: never dropped
    // A drop test for "end reached or passed" would remove this effect on the first tick.
    for (int i = 0; i < 5; ++i) shaker->Tick();
    EXPECT_EQ(shaker->Effects().size(), 1u);

    ScreenShaker nan(config);
    nan.AttachRenderer(f.renderer->World(), *f.renderer);
    nan.AddEffect(5, centre, 0);
    Int2Pair before = view.Centre();
    nan.Tick();
    // Converting NaN to an integer is undefined in C++, so the move has to be settled as 0 before
    // any conversion.
    EXPECT_EQ(view.Centre(), before); // not a number moves by 0
}

TEST_F(ScreenShakerTest, ATickWithEffectsNeedsAPresenter) {
    ScreenShaker lone(config);
    lone.Tick();
    lone.AddEffect(3, centre, 1);
    EXPECT_THROW(lone.Tick(), NullReferenceError);
    EXPECT_THROW(lone.Intensity(), NullReferenceError);
}

TEST_F(ScreenShakerTest, TheConfigurationLoadsItsBoundsAndMakesShakers) {
    const TypeInfo& type = ScreenShakerConfig::StaticType();
    EXPECT_NE(type.FindField("MinMultiplier"), nullptr);
    EXPECT_NE(type.FindField("MaxMultiplier"), nullptr);
    EXPECT_TRUE(ScreenShaker::StaticType().Is(TickingComponent::StaticType()));
    EXPECT_TRUE(ScreenShaker::StaticType().Is(WorldShownListener::StaticType()));
}

} // namespace ScreenShakerTests
} // namespace Veltor
