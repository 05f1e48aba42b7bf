/*
 * Checks a progress bar that either shows a percentage or, when indeterminate, slides a short bar
 * back and forth. The fixture loads images for the background and the bar, and a helper works out
 * the drawn bar's position and width from the recorded corner pieces. The sliding position
 * advances in Tick and not in drawing, so tests tick first and then draw. The clone test separates
 * the state a copy takes over from what it starts afresh.
 */
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Mods.Common/UI/Displays/ProgressBarControl.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <optional>

namespace Veltor::Common {
namespace ProgressBarControlTests {

// The bar's panel is 3 + 4 pixels wide at its least.
constexpr const char* Images = "progressbar-bg:\n"
                               "    Image: ui.png\n"
                               "    PanelRegion: 0, 10, 2, 2, 2, 2, 2, 2\n"
                               "progressbar-thumb:\n"
                               "    Image: ui.png\n"
                               "    PanelRegion: 0, 20, 3, 2, 2, 2, 4, 2\n";

class ProgressBarTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        Veltor::Testing::RendererTest::SetUp();
        MakeRenderer();
        UiTesting::LoadTestChrome(content, Images);
        // The track lies 2 pixels inside the bounds on every side, so it starts at (12, 7) and is
        // 104 - 4 = 100 wide. One percent is therefore one pixel.
        bar->Bounds = IntRect(10, 5, 104, 12); // a track of 100
    }
    void TearDown() override {
        StaticGraphicsCache::ReleaseAll();
        Veltor::Testing::RendererTest::TearDown();
    }
    // The drawn bar from its top corners: (x, y, width); none when absent.
    std::optional<IntRect> DrawnBar() {
        draws.sprites.clear();
        bar->DrawPassA();
        std::optional<Float3Vector> left, right;
        // The bar is drawn as a panel of pieces. The left corner is 3 wide at x = 0 of the image;
        // the right one is 4 wide and starts at 3 + 2 = 5. Their positions give the width: corners
        // at 12 and 58 mean 58 + 4 - 12 = 50. The height is not measured and stays 0.
        for (const UiTesting::SpriteDraw& d : draws.sprites) {
            if (d.Source == IntRect(0, 20, 3, 2)) left = d.Position;
            if (d.Source == IntRect(5, 20, 4, 2)) right = d.Position;
        }
        if (!left || !right) return std::nullopt;
        const auto x = static_cast<int32_t>(left->X);
        return IntRect(x, static_cast<int32_t>(left->Y), static_cast<int32_t>(right->X) + 4 - x, 0);
    }
    Veltor::Testing::TestGraphicsContent content;
    UiTesting::RecordingDrawTarget draws;
    std::shared_ptr<ProgressBarControl> bar = std::make_shared<ProgressBarControl>();
};

TEST_F(ProgressBarTest, APercentageGrowsTheBarFromTheLeftWithoutAClamp) {
    struct Case {
        int32_t percentage, width;
    };
    // 0 % keeps the panel's minimum width; above 100 % the bar overflows.
    const Case cases[] = {{0, 7}, {5, 7}, {50, 50}, {100, 100}, {150, 150}, {-20, 7}};
    for (const Case& c : cases) {
        bar->Percentage = c.percentage;
        const std::optional<IntRect> drawn = DrawnBar();
        ASSERT_TRUE(drawn.has_value()) << c.percentage;
        EXPECT_EQ(*drawn, IntRect(12, 7, c.width, 0)) << c.percentage;
    }
    // The background covers the whole control.
    bool background = false;
    for (const UiTesting::SpriteDraw& d : draws.sprites)
        background |= d.Source == IntRect(0, 10, 2, 2) && d.Position == Float3Vector(10, 5, 0);
    EXPECT_TRUE(background);
}

TEST_F(ProgressBarTest, TheIndeterminateBarStartsAtTheLeftAndCrossesInTwentyFiveTicks) {
    bool on = false;
    bar->IndeterminateSource = [&on] { return on; };
    bar->Percentage = 60;
    on = true;
    bar->Tick();
    // One tick moves 1/25 of the way. On paper the offset is 0.75 x 0.04 x 100 = 3, but the float
    // product falls just short of it and is cut to 2, as the next check expects.
    EXPECT_FLOAT_EQ(bar->SlidePosition(), 0.04f);
    // A quarter of the track wide, at 0.75 x position x track.
    EXPECT_EQ(*DrawnBar(), IntRect(12 + 2, 7, 25, 0));
    // Counts from 1 because one tick has already run; after 25 in all the position is exactly 1.
    // The next 25 bring it back to 0, and then it turns right again.
    for (int i = 1; i < 25; ++i) bar->Tick();
    EXPECT_EQ(bar->SlidePosition(), 1.0f);
    EXPECT_EQ(*DrawnBar(), IntRect(12 + 75, 7, 25, 0));
    for (int i = 0; i < 25; ++i) bar->Tick();
    EXPECT_EQ(bar->SlidePosition(), 0.0f);
    bar->Tick();
    EXPECT_FLOAT_EQ(bar->SlidePosition(), 0.04f);

    // Off shows the percentage; on again starts over at the left.
    for (int i = 0; i < 10; ++i) bar->Tick();
    on = false;
    // The source is read in Tick, so a change of mode takes effect with the next tick.
    bar->Tick();
    EXPECT_EQ(*DrawnBar(), IntRect(12, 7, 60, 0));
    on = true;
    bar->Tick();
    // The slide had moved on before it was switched off. It restarts at one step from the left
    // instead of resuming there.
    EXPECT_FLOAT_EQ(bar->SlidePosition(), 0.04f);
}

TEST_F(ProgressBarTest, ACopyKeepsTheSourcesAndPercentageButStartsDeterminate) {
    bar->Percentage = 30;
    bar->Indeterminate = true;
    bar->PaddingX = 4;
    bar->Tick();
    auto copy = std::static_pointer_cast<ProgressBarControl>(bar->Clone());
    EXPECT_EQ(copy->Percentage, 30);
    EXPECT_FALSE(copy->Indeterminate);
    EXPECT_EQ(copy->SlidePosition(), 0.0f);
    EXPECT_EQ(copy->PaddingX, 4);
    // The copied default source answers for the source bar while it lives.
    EXPECT_TRUE(copy->IndeterminateSource());
    bar.reset();
    EXPECT_TRUE(copy->IndeterminateSource());
    EXPECT_EQ(copy->PercentageSource(), 30);
}

} // namespace ProgressBarControlTests
} // namespace Veltor::Common
