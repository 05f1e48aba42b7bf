/*
 * Checks the measurements that controls use for their sizes: scaled units, content margins, form
 * cells, touch sizes, slider steps and label fonts. The metrics are built from display metrics or
 * from a plain size, with a flag that turns scaling on. With the flag, units are multiplied by the
 * pixels per point and kept between 1 and the largest integer. Form cells are then derived from
 * those units, so a changed unit moves the expected cells too. The last two tests cover static
 * helpers that need no metrics object.
 */
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Application/Display/SafeAreaInsets.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace Veltor::Common {
namespace UiMetricsTests {

// The six basic lengths together, in the order of the expected lists. A regular layout at scale 1
// has 48, 12, 56, 60, 24 and 8.
struct Units {
    int32_t control, spacing, header, footer, line, small;
};

Units UnitsOf(const UiMetrics& m) {
    return {m.ControlSize(), m.Spacing(), m.HeaderHeight(), m.FooterHeight(), m.LineHeight(), m.SmallSpacing()};
}

// Compares field by field without stopping, so a failure shows which units are wrong and not just
// that some differ.
void ExpectUnits(const UiMetrics& m, Units expected) {
    const Units actual = UnitsOf(m);
    EXPECT_EQ(actual.control, expected.control);
    EXPECT_EQ(actual.spacing, expected.spacing);
    EXPECT_EQ(actual.header, expected.header);
    EXPECT_EQ(actual.footer, expected.footer);
    EXPECT_EQ(actual.line, expected.line);
    EXPECT_EQ(actual.small, expected.small);
}

const DisplayMetrics Retina({2048, 1536}, {1024, 768}, SafeAreaInsets::Zero);

TEST(UiMetricsTest, RetinaTabletUnitsAndContent) {
    const UiMetrics m = UiMetrics::Create(true, Retina);
    EXPECT_TRUE(m.Responsive());
    EXPECT_FALSE(m.Compact());
    EXPECT_EQ(m.Scale(), 2.0);
    // The regular units times 2048 / 1024 = 2: 48 becomes 96 and 12 becomes 24.
    ExpectUnits(m, {96, 24, 112, 120, 48, 16});
    EXPECT_EQ(m.LabelHeight(), 44);
    EXPECT_EQ(m.FieldColumns(), 3);
    EXPECT_EQ(m.ScaleUnit(5), 10);
    // Margins of 32 at the sides and 24 above and below: 2048 - 64 = 1984 and 1536 - 48 = 1488.
    EXPECT_EQ(m.ContentBounds(), IntRect(32, 24, 1984, 1488));
}

TEST(UiMetricsTest, CompactBelowSixHundredPoints) {
    // A size without display metrics counts as one pixel per point. The shorter side decides, so a
    // width of 1000 does not help a height of 599.
    const UiMetrics compact = UiMetrics::CreateForSize(true, 1000, 599);
    EXPECT_TRUE(compact.Compact());
    EXPECT_TRUE(compact.IsCompact());
    EXPECT_EQ(compact.FieldColumns(), 1);
    // At scale 1 the compact header is the control size itself.
    ExpectUnits(compact, {48, 8, 48, 52, 24, 8});

    // The limit itself is still regular, so the comparison has to be strict.
    const UiMetrics regular = UiMetrics::CreateForSize(true, 1000, 600);
    EXPECT_FALSE(regular.Compact());
    ExpectUnits(regular, {48, 12, 56, 60, 24, 8});
}

TEST(UiMetricsTest, TinyScaleGivesOneForEveryUnit) {
    // 0.01 pixels per point: every product is below 1.
    const UiMetrics m = UiMetrics::Create(true, DisplayMetrics({10, 10}, {1000, 1000}, SafeAreaInsets::Zero));
    // Even the control size gives 48 * 0.01 = 0.48. Raising it to 1 keeps a control from
    // vanishing.
    ExpectUnits(m, {1, 1, 1, 1, 1, 1});
    EXPECT_EQ(m.LabelHeight(), 1);
    // Negative lengths are raised to 1 too, not just small ones.
    EXPECT_EQ(m.ScaleUnit(-40), 1);
}

TEST(UiMetricsTest, HugeScaleSaturates) {
    const int32_t max = std::numeric_limits<int32_t>::max();
    // One point is as many pixels as an integer can hold, so any unit above 1 goes past the range
    // when scaled.
    const UiMetrics m = UiMetrics::Create(true, DisplayMetrics({max, max}, {1, 1}, SafeAreaInsets::Zero));
    ExpectUnits(m, {max, max, max, max, max, max});
    // The sum of label, gap and control has to saturate as well; a wrapped sum would be negative.
    EXPECT_EQ(m.FieldRowHeight(true), max);
    // The cell's position is built from saturated units, so an overflow would show as a negative
    // coordinate.
    const IntRect cell = m.FieldCellRect(2, max, true);
    EXPECT_GE(cell.X, 0);
    EXPECT_GE(cell.Y, 0);
}

TEST(UiMetricsTest, ContentMarginsStopAtTheMiddleOfTheSafeArea) {
    struct Case {
        const char* name;
        // Left, top, right and bottom, in points. The first case has 10 on the left: 10 * 2 + 32 =
        // 52. Its width is 2048 - 20 - 40 - 64 = 1924.
        SafeAreaInsets insets;
        IntRect content;
    };
    // 2048 x 1536 pixels at scale 2: margins 32 and 24.
    const Case cases[] = {
        {"insets", {10, 5, 20, 0}, {52, 34, 1924, 1478}},
        // 2048 - 1023 * 2 - 0 leaves 2 pixels: margin 1, width 0.
        {"even width", {1023, 0, 0, 0}, {2047, 24, 0, 1488}},
        // 2048 - 1021 * 2 leaves 6; 1021.5 points round up to 2043: 5 wide, margin 2, width 1.
        {"odd width", {1021.5, 0, 0, 0}, {2045, 24, 1, 1488}},
        // The safe area keeps a strip of 1 that the margin cannot halve.
        {"no height", {0, 768, 0, 0}, {32, 1536, 1984, 1}},
    };
    // The margin is limited to half of what the safe area leaves, so a width or height cannot
    // become negative.
    for (const Case& c : cases) {
        const UiMetrics m = UiMetrics::Create(true, DisplayMetrics({2048, 1536}, {1024, 768}, c.insets));
        EXPECT_EQ(m.ContentBounds(), c.content) << c.name;
    }
}

TEST(UiMetricsTest, FlagOffUsesFixedUnitsAndTheWholeWindow) {
    // With the flag on, this display would have scale 2, a compact layout and insets of 20 pixels.
    // None of the three may show in the results.
    const UiMetrics m = UiMetrics::Create(false, DisplayMetrics({320, 240}, {160, 120}, {10, 10, 10, 10}));
    EXPECT_FALSE(m.Responsive());
    EXPECT_FALSE(m.Compact());
    EXPECT_EQ(m.Scale(), 1.0);
    ExpectUnits(m, {48, 12, 56, 60, 24, 8});
    EXPECT_EQ(m.LabelHeight(), 22);
    EXPECT_EQ(m.ScaleUnit(7), 7);
    // No margin and no safe area: the content is the window itself.
    EXPECT_EQ(m.ContentBounds(), IntRect(0, 0, 320, 240));
}

TEST(UiMetricsTest, CreateForSizeRaisesSizesToOne) {
    // Sizes below 1 become 1, which also keeps the scale from a division by zero.
    const UiMetrics m = UiMetrics::CreateForSize(false, 0, -5);
    EXPECT_EQ(m.ContentBounds(), IntRect(0, 0, 1, 1));
    const UiMetrics responsive = UiMetrics::CreateForSize(true, 0, -5);
    EXPECT_EQ(responsive.Scale(), 1.0);
    // A single pixel leaves no room for a margin, since half of it rounds down to 0.
    EXPECT_EQ(responsive.ContentBounds(), IntRect(0, 0, 1, 1));
}

TEST(UiMetricsTest, FieldCellsShareTheRegularRow) {
    // Width 100 at scale 1: g 12, avail 76, cells 25, 25, 26 (each widened to C = 48).
    const UiMetrics m = UiMetrics::CreateForSize(true, 800, 800);
    struct Case {
        int32_t index;
        IntRect plain;
    };
    // A cell starts after the unwidened ones before it: 25 + 12 = 37, then 50 + 24 = 74. Widening
    // to 48 therefore lets narrow cells overlap. Indexes outside 0 to 2 are clamped: -3 gives the
    // first cell and 7 the last.
    const Case cases[] = {
        {0, {0, 0, 48, 48}}, {1, {37, 0, 48, 48}}, {2, {74, 0, 48, 48}}, {-3, {0, 0, 48, 48}}, {7, {74, 0, 48, 48}},
    };
    for (const Case& c : cases) EXPECT_EQ(m.FieldCellRect(c.index, 100, false), c.plain) << c.index;

    // Wide enough that the widths show: avail 576, thirds 192 each.
    EXPECT_EQ(m.FieldCellRect(1, 600, false), IntRect(204, 0, 192, 48));
    // With labels the fields sit below a label line and a gap; L = 22.
    EXPECT_EQ(m.FieldCellRect(2, 600, true), IntRect(408, 34, 192, 48));
    // The label has the column and width of its field and starts at the top of the row.
    EXPECT_EQ(m.FieldLabelRect(2, 600), IntRect(408, 0, 192, 22));
    EXPECT_EQ(m.FieldRowHeight(false), 48);
    // Label, gap and control: 22 + 12 + 48 = 82.
    EXPECT_EQ(m.FieldRowHeight(true), 82);

    // The remainder of the division by 3 goes to the later cells: 3001 = 1000 + 1000 + 1001.
    EXPECT_EQ(m.FieldCellRect(0, 24 + 3001, false), IntRect(0, 0, 1000, 48));
    // The start is one cell and one gap on, 1000 + 12; the extra pixel shows in the last cell
    // alone.
    EXPECT_EQ(m.FieldCellRect(1, 24 + 3001, false), IntRect(1012, 0, 1000, 48));
    EXPECT_EQ(m.FieldCellRect(2, 24 + 3001, false), IntRect(2024, 0, 1001, 48));
}

// A compact layout has one column, so the index moves a cell down instead of to the right.
TEST(UiMetricsTest, FieldCellsStackWhenCompact) {
    // Scale 1, compact: C 48, g 8, L 22; a labelled cell is 78 high.
    const UiMetrics m = UiMetrics::CreateForSize(true, 500, 400);
    ASSERT_TRUE(m.Compact());
    EXPECT_EQ(m.FieldCellRect(0, 300, false), IntRect(0, 0, 300, 48));
    // Cells are 48 + 8 = 56 apart without labels, so the third starts at 112.
    EXPECT_EQ(m.FieldCellRect(2, 300, false), IntRect(0, 112, 300, 48));
    // With labels the step is 78 + 8 = 86, and the field lies 22 + 8 = 30 below its label: 86 + 30
    // = 116. The width of 20 is raised to the control size.
    EXPECT_EQ(m.FieldCellRect(1, 20, true), IntRect(0, 116, 48, 48));
    EXPECT_EQ(m.FieldLabelRect(1, 20), IntRect(0, 86, 48, 22));
    // The row height covers the whole stack: 3 * 48 + 2 * 8 = 160 without labels and 3 * 78 + 2 *
    // 8 = 250 with them.
    EXPECT_EQ(m.FieldRowHeight(false), 160);
    EXPECT_EQ(m.FieldRowHeight(true), 250);
}

// A side below the control size grows to it while the position and the longer side stay. With the
// flag off the rectangle comes back unchanged.
TEST(UiMetricsTest, EnsureTouchSizeGrowsOnlyResponsiveRectangles) {
    const IntRect small(5, 6, 10, 100);
    EXPECT_EQ(UiMetrics::Create(true, Retina).EnsureTouchSize(small), IntRect(5, 6, 96, 100));
    EXPECT_EQ(UiMetrics::Create(false, Retina).EnsureTouchSize(small), small);
}

// The first argument gives the direction and the last the step. 0.9 + 0.25 would pass the maximum
// and 0.1 - 0.25 the minimum, so both stop at the bound.
TEST(UiMetricsTest, StepClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(UiMetrics::StepClamped(true, 0.9f, 0.0f, 1.0f, 0.25f), 1.0f);
    EXPECT_EQ(UiMetrics::StepClamped(false, 0.1f, 0.0f, 1.0f, 0.25f), 0.0f);
    EXPECT_EQ(UiMetrics::StepClamped(true, 0.25f, 0.0f, 1.0f, 0.25f), 0.5f);
    // A NaN value comes back as NaN; it is not replaced by a bound.
    EXPECT_TRUE(std::isnan(UiMetrics::StepClamped(true, nan, 0.0f, 1.0f, 0.25f)));
    // The bounds are checked before the value, even a NaN one.
    EXPECT_THROW(UiMetrics::StepClamped(true, 0.5f, 1.0f, 0.0f, 0.25f), ArgumentError);
    EXPECT_THROW(UiMetrics::StepClamped(true, nan, 1.0f, 0.0f, nan), ArgumentError);
}

TEST(UiMetricsTest, ChooseLabelFont) {
    struct Case {
        std::optional<std::string_view> current;
        bool heading, emphasised;
        std::string_view font;
    };
    // A heading wins over emphasis. Otherwise emphasis, or a current font name with the bold
    // marker, selects the emphasised font. A missing or other name, such as "Large", ends at the
    // regular font.
    const Case cases[] = {
        {std::nullopt, true, true, UiMetrics::HeadingFontName},
        {"Regular", false, true, UiMetrics::EmphasisedFontName},
        {"TinyBold", false, false, UiMetrics::EmphasisedFontName},
        // The marker is compared case-sensitively.
        {"Tinybold", false, false, UiMetrics::RegularFontName},
        {std::nullopt, false, false, UiMetrics::RegularFontName},
        {"Large", false, false, UiMetrics::RegularFontName},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UiMetrics::ChooseLabelFont(c.current, c.heading, c.emphasised), c.font)
            << c.current.value_or("null") << " " << c.heading << c.emphasised;
}

} // namespace UiMetricsTests
} // namespace Veltor::Common
