/*
 * Checks a line graph by drawing it into recorders and comparing lines, ticks and texts with
 * hand-computed pixels. The fixture's fake fonts have fixed character widths, so label sizes, and
 * through them the plot's size, are predictable. Series reach the graph through a getter that
 * reads the fixture's vector at draw time. Each draw yields per-series texts first, then x labels,
 * then y labels, and many tests index the texts from the front or the back on that basis. Further
 * tests cover the checks made at initialisation, the conditions under which nothing is drawn, and
 * what a clone shares with its source.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Displays/LineGraphControl.h"

#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace LineGraphControlTests {

const ArgbColor Red(0xFFFF0000u);

class LineGraphTest : public ::testing::Test {
protected:
    // The numbers expected below rest on these widths and bounds. The label "4125", for instance,
    // is four characters of 6 pixels, 24 in all, which sets the left margin of the plot. Changing
    // an advance or the bounds shifts nearly every expected position.
    void SetUp() override {
        fonts.Add("Small").Advance = 6;
        fonts.Add("Bold").Advance = 8;
        graph->Bounds = IntRect(0, 0, 300, 200);
        graph->ValueFont = "Small";
        graph->TitleFont = "Bold";
        graph->GetSeries = [this] { return series; };
    }
    // The texts drawn, in order.
    std::vector<UiTesting::TextDraw> Draw() {
        draws.shapes.clear();
        for (auto& [name, face] : fonts.faces) face->draws.clear();
        graph->DrawPassA();
        // Only texts in the value font are returned. Titles use the bold face and have to be read
        // from fonts.faces["Bold"] after the draw.
        std::vector<UiTesting::TextDraw> all = fonts.faces["Small"]->draws;
        // Merged by drawing order is not kept across fonts: titles come apart.
        return all;
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const UiTesting::TextDraw& d : Draw()) texts.push_back(d.Text);
        return texts;
    }

    UiTesting::RecordingDrawTarget draws;
    UiTesting::FakeFonts fonts;
    std::shared_ptr<LineGraphControl> graph = std::make_shared<LineGraphControl>();
    std::vector<LineGraphSeries> series;
};

TEST_F(LineGraphTest, TheLinesLabelsAndLegendSitWhereThePlotsMeasuresPutThem) {
    series = {LineGraphSeries("a", {1000, 2000}, Red)};
    const std::vector<UiTesting::TextDraw> texts = Draw();
    // Plot: 165 high (200 - 10 - 10 - 15); the top label "4125" is 24 wide,
    // so the plot is 240 wide from the origin (44, 170), ticks 24 and 16 apart.
    const std::vector<const UiTesting::ShapeDraw*> lines = draws.ShapesOf("polyline");
    ASSERT_EQ(lines.size(), 1u);
    // One unit is 200 / 5000 = 0.04 pixels high, so 1000 lies 40 above the origin at y = 130 and
    // 2000 lies 80 above it at y = 90. The second point is one 24-pixel tick to the right of the
    // first.
    EXPECT_EQ(lines[0]->Corners, (std::vector<Float3Vector>{{44, 130, 0}, {68, 90, 0}}));
    EXPECT_EQ(lines[0]->Colours[0], Red);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, "2000");
    // The value label belongs to the series' last point, (68, 90), and sits two pixels above it.
    EXPECT_EQ(Float3Vector(texts[0].X, texts[0].Y, 0), Float3Vector(68, 88, 0));
    EXPECT_EQ(texts[1].Text, "a");
    // The legend is placed from the right edge: one 6-pixel character starting at 289 ends at 295,
    // five short of the width of 300.
    EXPECT_EQ(Float3Vector(texts[1].X, texts[1].Y, 0), Float3Vector(289, 3, 0));
    EXPECT_EQ(texts[0].Colour, Red);
    // Eleven x ticks, ten y ticks and the two axes.
    const std::vector<const UiTesting::ShapeDraw*> ticks = draws.ShapesOf("line");
    ASSERT_EQ(ticks.size(), 11u + 10u + 2u);
    // Ticks are recorded from left to right, x before y, so index 10 is the eleventh x tick, 10 x
    // 24 pixels from the origin. The axes come last, which is why back() is the y axis.
    EXPECT_EQ(ticks[10]->Corners[0], Float3Vector(44 + 240, 170, 0));
    EXPECT_EQ(ticks.back()->Corners[1], Float3Vector(44, 170 - 165, 0));
    // The upright title, turned a quarter.
    ASSERT_EQ(fonts.faces["Bold"]->draws.size(), 2u);
    // The first bold text is the x title and the second the y title.
    EXPECT_EQ(fonts.faces["Bold"]->draws[1].Kind, "rotated");
    EXPECT_FLOAT_EQ(fonts.faces["Bold"]->draws[1].Angle, 1.5707964f);
}

TEST_F(LineGraphTest, TheScaleRoundsTheLargestValueUpToAThousandAndAtLeastFiveThousand) {
    struct Case {
        std::vector<float> values;
        const char* firstYLabel; // at y = 16, 16 / yScale
    };
    // The first y tick is 16 pixels up. At the least scale of 5000 a unit is 0.04 pixels, so the
    // label reads 16 / 0.04 = 400. 5001 rounds up to 6000 and gives 480; 9999 rounds up to 10000
    // and gives 800. Exactly 5000 is not pushed up to the next thousand.
    const Case cases[] = {{{-5, 0}, "400"}, {{0}, "400"}, {{5000}, "400"}, {{5001}, "480"}, {{9999, 3}, "800"}};
    graph->YLabelFormat = "{:.0f}";
    for (const Case& c : cases) {
        series = {LineGraphSeries("s", c.values, Red)};
        const std::vector<std::string> texts = Texts();
        // The y labels come last: ten of them.
        ASSERT_GE(texts.size(), 10u);
        EXPECT_EQ(texts[texts.size() - 10], c.firstYLabel) << c.values[0];
    }
}

TEST_F(LineGraphTest, ALongSeriesShowsItsLastValuesAndTheTicksCountOnFromItsStart) {
    // With three ticks, the five-value series keeps its last three values, 3, 4 and 5. Two are
    // left out, so the four x labels count from 2 to 5. The one-value series is drawn from the
    // left edge too, not lined up with the end of the longer one.
    graph->XTickCount = 3;
    series = {LineGraphSeries("long", {1, 2, 3, 4, 5}, Red), LineGraphSeries("short", {7}, Red)};
    const std::vector<std::string> texts = Texts();
    const std::vector<const UiTesting::ShapeDraw*> lines = draws.ShapesOf("polyline");
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0]->Corners.size(), 3u);
    ASSERT_EQ(lines[1]->Corners.size(), 1u);
    EXPECT_EQ(lines[0]->Corners[0].X, lines[1]->Corners[0].X) << "both start at x = 0";
    // Value labels and legend, then the x labels 2 to 5, then ten y labels.
    const std::vector<std::string> head(texts.begin(), texts.begin() + 8);
    // Each series writes its last value and then its name before the next series begins.
    EXPECT_EQ(head, (std::vector<std::string>{"5", "long", "7", "short", "2", "3", "4", "5"}));
    EXPECT_EQ(texts.size(), 8u + 10u);
}

TEST_F(LineGraphTest, APlotNarrowerThanItsTickCountDrawsOneXTick) {
    // The plot of this series is 240 wide (see the first test).
    series = {LineGraphSeries("a", {1000, 2000}, Red)};
    struct Case {
        int32_t ticks;
        std::size_t xTicksDrawn;
    };
    // The distance between ticks is in whole pixels. 240 ticks on 240 pixels leave one pixel each
    // and draw 241 lines, counting the one at the origin. With 241 the distance falls to 0, and a
    // single tick is drawn however large the count is.
    const Case cases[] = {{240, 241}, {241, 1}, {2'000'000'000, 1}};
    for (const Case& c : cases) {
        graph->XTickCount = c.ticks;
        const std::vector<std::string> texts = Texts();
        // The x ticks, ten y ticks and the two axes; a label for each tick.
        EXPECT_EQ(draws.ShapesOf("line").size(), c.xTicksDrawn + 10 + 2) << c.ticks;
        // The leading 2 stands for the series' value label and its legend.
        EXPECT_EQ(texts.size(), 2 + c.xTicksDrawn + 10) << c.ticks;
    }
}

TEST_F(LineGraphTest, AZeroLastValueHasNoLabelAndASeriesWithoutValuesOnlyItsLegend) {
    graph->XLabelEvery = 5;
    series = {LineGraphSeries("empty", {}, Red), LineGraphSeries("zero", {3, 0}, Red)};
    const std::vector<std::string> texts = Texts();
    ASSERT_GE(texts.size(), 4u);
    // Labels every fifth tick: 0, 5 and 10 (as 0, 1 and 2).
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 5),
              (std::vector<std::string>{"empty", "zero", "0", "1", "2"}));
    // The line belongs to the series "zero"; the one without values adds no polyline.
    EXPECT_EQ(draws.ShapesOf("polyline").size(), 1u);
}

TEST_F(LineGraphTest, LabelYZeroPutsALabelAtTheOrigin) {
    series = {LineGraphSeries("s", {1}, Red)};
    for (bool zero : {false, true}) {
        graph->LabelYZero = zero;
        const std::vector<UiTesting::TextDraw> texts = Draw();
        // The label for zero comes before the other y labels, so with it on the first y label is
        // the eleventh from the end.
        const std::size_t yLabels = zero ? 11 : 10;
        ASSERT_GE(texts.size(), yLabels);
        const UiTesting::TextDraw& first = texts[texts.size() - yLabels];
        // Centred on its tick: (height 10 + top offset 0) / 2 above it.
        EXPECT_EQ(first.Y, zero ? 170 - 5 : 170 - 16 - 5) << zero;
        EXPECT_EQ(first.Text, zero ? "0" : "400") << zero;
    }
}

TEST_F(LineGraphTest, FormatsAndCountsAreCheckedWhenTheGraphIsInitialised) {
    struct Case {
        const char* format;
        bool integer;
        bool valid;
    };
    // A valid format has exactly one placeholder, unnumbered or numbered 0, with a type that suits
    // the value. "{{}}" is an escaped pair of braces and holds no placeholder, "{:{}}" nests a
    // second one, and "{1}" asks for a second argument. "{:d}" passes for integers only.
    const Case cases[] = {{"{}", false, true},    {"{:.1f} s", false, true}, {"x{}y", false, true},
                          {"{0}", false, true},   {"{:d}", true, true},      {"none", false, false},
                          {"{}{}", false, false}, {"{", false, false},       {"}", false, false},
                          {"{{}}", false, false}, {"{:{}}", false, false},   {"{1}", false, false},
                          {"{:d}", false, false}, {"{:s}", true, false},     {"{:.1f", false, false}};
    for (const Case& c : cases) {
        if (c.valid)
            EXPECT_NO_THROW(LineGraphControl::CheckFormat("ValueFormat", c.format, c.integer)) << c.format;
        else
            EXPECT_THROW(LineGraphControl::CheckFormat("ValueFormat", c.format, c.integer), ContentError) << c.format;
    }

    struct Field {
        int32_t LineGraphControl::*field;
        int32_t value;
    };
    const Field counts[] = {
        {&LineGraphControl::XTickCount, 0}, {&LineGraphControl::YTickCount, -1}, {&LineGraphControl::XLabelEvery, 0}};
    for (const Field& f : counts) {
        // Each case gets a new graph that first initialises without error, so the later throw can
        // only come from the one field changed. The fields are reached through member pointers,
        // which need the raw pointer because std::shared_ptr has no ->* operator.
        auto fresh = std::make_shared<LineGraphControl>();
        WidgetArgs args;
        EXPECT_NO_THROW(fresh->Initialize(args));
        fresh.get()->*f.field = f.value;
        EXPECT_THROW(fresh->Initialize(args), ContentError) << f.value;
    }
    auto badFormat = std::make_shared<LineGraphControl>();
    badFormat->YLabelFormat = "%d";
    WidgetArgs args;
    EXPECT_THROW(badFormat->Initialize(args), ContentError);

    // A value font needs a title font beside it; neither, or both, is fine.
    auto fonts = std::make_shared<LineGraphControl>();
    fonts->ValueFont = "Small";
    // Written as try and catch because the message is checked as well: it has to name the missing
    // setting.
    try {
        fonts->Initialize(args);
        ADD_FAILURE() << "a value font without a title font was taken";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("TitleFont"), std::string::npos) << error.what();
    }
    fonts->TitleFont = "Bold";
    EXPECT_NO_THROW(fonts->Initialize(args));
}

TEST_F(LineGraphTest, AReplacedCountBelowOneDrawsNothingThatFrame) {
    series = {LineGraphSeries("s", {1}, Red)};
    // A replaced getter is not covered by the check of the fields at initialisation, so the count
    // is tested again at each draw. A count of 0 drops the whole frame, axes and legend included,
    // and a later valid count brings the graph back.
    graph->GetYTickCount = [] { return 0; };
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(draws.shapes.empty());
    graph->GetYTickCount = [] { return 2; };
    EXPECT_FALSE(Texts().empty());
}

TEST_F(LineGraphTest, NothingIsDrawnWithoutSeriesOrValueFontAndATitleFontIsNeeded) {
    graph->GetSeries = nullptr;
    EXPECT_TRUE(Texts().empty());
    graph->GetSeries = [this] { return series; };
    EXPECT_TRUE(Texts().empty()) << "no series";
    series = {LineGraphSeries("s", {1}, Red)};
    // The two fonts differ when absent: no value font means a quiet empty draw, while a missing or
    // unknown title font throws during the draw.
    graph->ValueFont.reset();
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(draws.shapes.empty());
    graph->ValueFont = "Small";
    graph->TitleFont.reset();
    EXPECT_THROW(graph->DrawPassA(), KeyNotFoundError);
    graph->TitleFont = "Missing";
    EXPECT_THROW(graph->DrawPassA(), KeyNotFoundError);
}

TEST_F(LineGraphTest, ACopysDefaultGettersReadTheCopyAndReplacedOnesAreShared) {
    graph->XTitle = "source";
    graph->GetYTitle = [] { return std::string("replaced"); };
    // Default getters are bound anew to the copy, so a later change to its fields shows through
    // them. A getter replaced by the user is carried over as it is.
    auto copy = std::static_pointer_cast<LineGraphControl>(graph->Clone());
    EXPECT_EQ(copy->GetXTitle(), "source");
    copy->XTitle = "copy";
    EXPECT_EQ(copy->GetXTitle(), "copy");
    EXPECT_EQ(graph->GetXTitle(), "source");
    EXPECT_EQ(copy->GetYTitle(), "replaced");
    EXPECT_EQ(copy->ValueFont, "Small");
    // Destroys the source, to show that the copy's default getters do not reach back to it; the
    // count of 10 comes from the copy's own field.
    graph.reset();
    EXPECT_EQ(copy->GetXTickCount(), 10);
}

} // namespace LineGraphControlTests
} // namespace Veltor::Common
