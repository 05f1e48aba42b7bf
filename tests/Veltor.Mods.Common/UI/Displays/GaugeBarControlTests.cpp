/*
 * Checks a gauge that draws a filled bar for one number and an indicator sprite for a second, both
 * as shares of a common scale. The fixture loads a small test image sheet, wires the gauge's
 * sources to two floats and records the shapes and sprites of each draw. Tests change the floats,
 * draw, then compare pixel positions with the fractions the gauge reports. Sources have to be set
 * and Initialize called before drawing, and the gauge remembers its last fraction between draws.
 * The last test leaves drawing aside and follows a tooltip from the pointer entering the gauge to
 * the arguments its template receives.
 */
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/UI/Displays/GaugeBarControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "Veltor.Mods.Common/UI/TooltipArgumentKeeper.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Veltor::Common {
namespace GaugeBarControlTests {

// A 4 x 4 indicator.
constexpr const char* Images = "gauge:\n"
                               "    Image: ui.png\n"
                               "    Regions:\n"
                               "        indicator: 0, 0, 4, 4\n";

TEST(GaugeBarScaleTest, TheScaleDoublesFromOneHundredUntilItExceedsBoth) {
    struct Case {
        float value, mark, scale;
    };
    // The scale has to be strictly greater than both numbers, so a value of exactly 100 already
    // gives 200. For 1000 and 2000 it runs 100, 200, 400, 800, 1600, 3200 and stops at the first
    // step above 2000. Negative input stays at the starting 100.
    const Case cases[] = {{150, 80, 200},  {100, 0, 200},  {0, 100, 200},     {0, 0, 100},
                          {99.5f, 3, 100}, {-50, -1, 100}, {1000, 2000, 3200}};
    for (const Case& c : cases)
        EXPECT_EQ(GaugeBarControl::ScaleFor(c.value, c.mark), c.scale) << c.value << " " << c.mark;
    // An infinite value ends the doubling instead of hanging the frame.
    EXPECT_TRUE(std::isinf(GaugeBarControl::ScaleFor(std::numeric_limits<float>::infinity(), 0)));
    // A comparison with NaN is false, so NaN never asks for a doubling and the starting 100 comes
    // back.
    EXPECT_EQ(GaugeBarControl::ScaleFor(std::numeric_limits<float>::quiet_NaN(), 0), 100);
}

class GaugeBarTest : public Veltor::Testing::RendererTest {
protected:
    // The order matters: the images must be loaded before Initialize, because that is where the
    // gauge looks up its indicator and throws if it is absent. The sources capture the fixture, so
    // a test only assigns value or mark and the next draw sees it.
    void SetUp() override {
        Veltor::Testing::RendererTest::SetUp();
        MakeRenderer();
        UiTesting::LoadTestChrome(content, Images);
        gauge->Bounds = IntRect(10, 20, 200, 10);
        gauge->ValueSource = [this] { return value; };
        gauge->MarkSource = [this] { return mark; };
        gauge->ColourSource = [] { return ArgbColor(0xFF00FF00u); };
        WidgetArgs args;
        gauge->Initialize(args);
    }
    // The shared graphics cache outlives a single test, so it is emptied here, before the base
    // fixture takes the renderer down.
    void TearDown() override {
        StaticGraphicsCache::ReleaseAll();
        Veltor::Testing::RendererTest::TearDown();
    }
    // Clears the records first, so index 0 always belongs to the latest draw.
    void Draw() {
        draws.sprites.clear();
        draws.shapes.clear();
        gauge->DrawPassA();
    }
    Veltor::Testing::TestGraphicsContent content;
    UiTesting::RecordingDrawTarget draws;
    std::shared_ptr<GaugeBarControl> gauge = std::make_shared<GaugeBarControl>();
    float value = 0, mark = 0;
};

TEST_F(GaugeBarTest, AHorizontalBarFillsFromTheLeftWithTheMarkCentredOnItsShare) {
    gauge->Horizontal = true;
    value = 150;
    mark = 80;
    // The first draw of a gauge goes straight to its target: 150 on a scale of 200 is 0.75 at
    // once. Smoothing starts with the second draw.
    Draw();
    ASSERT_EQ(draws.shapes.size(), 1u);
    EXPECT_EQ(draws.shapes[0].Kind, "fill");
    EXPECT_EQ(draws.shapes[0].Corners[0].X, 10);
    EXPECT_EQ(draws.shapes[0].Corners[0].Y, 20);
    EXPECT_EQ(draws.shapes[0].Corners[1].X, 10 + 150); // 75 % of 200
    EXPECT_EQ(draws.shapes[0].Corners[1].Y, 30);
    EXPECT_EQ(draws.shapes[0].Colours[0], ArgbColor(0xFF00FF00u));
    ASSERT_EQ(draws.sprites.size(), 1u);
    EXPECT_EQ(draws.sprites[0].Position.X, 10 + 80 - 2); // 40 % of 200, centred
    // The bar is 10 high from y = 20, so its middle is 25, and half of the 4-pixel indicator above
    // that is 23.
    EXPECT_EQ(draws.sprites[0].Position.Y, 23);
    EXPECT_FLOAT_EQ(*gauge->ValueFraction(), 0.75f);
    EXPECT_FLOAT_EQ(*gauge->MarkFraction(), 0.4f);
}

TEST_F(GaugeBarTest, AVerticalBarFillsFromTheBottomAndEmptyValuesDrawNoBar) {
    gauge->Bounds = IntRect(0, 0, 10, 100);
    // Value and mark are both 0 here. A fill is still recorded, but its two corners share y = 100,
    // so it has no height.
    Draw();
    ASSERT_EQ(draws.shapes.size(), 1u);
    EXPECT_EQ(draws.shapes[0].Corners[0].Y, 100);
    EXPECT_EQ(draws.shapes[0].Corners[1].Y, 100);
    ASSERT_EQ(draws.sprites.size(), 1u);
    EXPECT_EQ(draws.sprites[0].Position.X, 3);
    EXPECT_EQ(draws.sprites[0].Position.Y, 98); // the mark at the start, the bottom

    // A new gauge has no earlier fraction to move from, so 25 on a scale of 100 fills the lowest
    // quarter, y = 75 to 100, in one draw. It also shows that a gauge initialises and draws with
    // no mark or colour source set.
    gauge = std::make_shared<GaugeBarControl>();
    gauge->Bounds = IntRect(0, 0, 10, 100);
    gauge->ValueSource = [] { return 25.0f; };
    WidgetArgs args;
    gauge->Initialize(args);
    Draw();
    EXPECT_EQ(draws.shapes[0].Corners[0].X, 0);
    EXPECT_EQ(draws.shapes[0].Corners[0].Y, 75);
    EXPECT_EQ(draws.shapes[0].Corners[1].X, 10);
    EXPECT_EQ(draws.shapes[0].Corners[1].Y, 100);
}

TEST_F(GaugeBarTest, AJumpMovesTheBarOverSeveralDrawsByTheFactor) {
    gauge->Horizontal = true;
    // This draw at value 0 fixes the starting fraction. Without it the next draw would be the
    // first one and jump straight to a half.
    Draw();
    value = 100; // scale 200: the target is a half
    float expected = 0;
    for (int i = 0; i < 5; ++i) {
        Draw();
        // Repeats the gauge's step: each draw covers a fixed share of the distance that is left,
        // so the bar nears 0.5 but stays below it during these five draws.
        expected += (0.5f - expected) * GaugeBarControl::SmoothingFactor;
        EXPECT_FLOAT_EQ(*gauge->ValueFraction(), expected) << i;
        EXPECT_LT(*gauge->ValueFraction(), 0.5f);
    }
    // The fraction becomes pixels by cutting off the decimals, not by rounding.
    EXPECT_EQ(draws.shapes[0].Corners[1].X, 10 + std::trunc(expected * 200));
}

TEST_F(GaugeBarTest, AMissingIndicatorFailsAtInitialisation) {
    auto other = std::make_shared<GaugeBarControl>();
    other->IndicatorImage = "absent";
    WidgetArgs args;
    EXPECT_THROW(other->Initialize(args), InvalidOperationError);
}

TEST_F(GaugeBarTest, TheTooltipCarriesTheFormattedValuesAndTheSubject) {
    // The root is one instance shared by the tests of the process, so its state is reset before
    // and after this test.
    WidgetRoot& root = WidgetRoot::Instance();
    root.Reset();
    ManualMillisecondClock clock{5000};
    UiTesting::TooltipArgumentKeeper loader;
    root.SetClock(clock);
    root.SetLoader(&loader);
    auto host = std::make_shared<TooltipHostControl>();
    host->Id = "tips";
    root.Root().AddChild(host);

    auto gaugeWithSubject = std::make_shared<GaugeBarControl>(std::any(7));
    gaugeWithSubject->MouseEntered(); // no host id: no tooltip, no lookup
    EXPECT_FALSE(host->TemplateId().has_value());

    gaugeWithSubject->TooltipHostWidgetId = "tips";
    gaugeWithSubject->TooltipTemplateId = "gauge-tip";
    gaugeWithSubject->ValueSource = [] { return 30.0f; };
    gaugeWithSubject->MarkSource = [] { return 50.0f; };
    // The formatter receives the mark first and the value second, while the text puts the value in
    // front: a mark of 50 and a value of 30 give "30/50".
    gaugeWithSubject->TooltipFormatter = [](float m, float v) {
        return std::to_string(static_cast<int>(v)) + "/" + std::to_string(static_cast<int>(m));
    };
    gaugeWithSubject->MouseEntered();
    EXPECT_EQ(host->TemplateId(), "gauge-tip");
    // Entering names the template on the host at once, but the tooltip shows only after a delay
    // read from the clock. Moving the manual clock on by 1000 ms passes that delay without
    // waiting.
    clock.Advance(1000);
    ASSERT_TRUE(host->IsShowing());
    using TextCallback = std::function<std::optional<std::string>()>;
    const std::any* text = loader.kept.Find(std::string(TooltipHostControl::TextArgument));
    ASSERT_NE(text, nullptr);
    // The cast has to name the exact function type stored in the std::any; a different signature
    // would throw std::bad_any_cast.
    EXPECT_EQ(std::any_cast<TextCallback>(*text)(), "30/50");
    const std::any* subject = loader.kept.Find(std::string(GaugeBarControl::SubjectArgument));
    ASSERT_NE(subject, nullptr);
    EXPECT_EQ(std::any_cast<int>(*subject), 7);
    gaugeWithSubject->MouseExited();
    EXPECT_FALSE(host->TemplateId().has_value());

    gaugeWithSubject->TooltipHostWidgetId = "elsewhere";
    // An unset host id is skipped quietly, but one that is set and matches no widget is an error
    // on entering.
    auto lost = std::make_shared<GaugeBarControl>();
    lost->TooltipHostWidgetId = "elsewhere";
    EXPECT_THROW(lost->MouseEntered(), NullReferenceError);
    root.Reset();
}

} // namespace GaugeBarControlTests
} // namespace Veltor::Common
