/*
 * Checks the size of a bar slot, where its icon and label go, and where the whole bar sits in the
 * window. Each slot case picks metrics by scale and an item by catalogue position, then compares
 * the complete layout. All rectangles inside a slot are relative to the slot's own corner.
 */
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemSlotLayout.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarCatalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor::Yarv2 {
namespace ItemSlotLayoutTests {

struct SlotCase {
    double Scale;
    std::size_t Position;
    bool Large;
    Int2Pair Size;
    IntRect Icon;
    IntRect Label;
    bool Fixed;
};

// Scale 1 is an 800 x 600 window; any other value gives the one double-scale display, 2048 / 1024
// = 2, so the cases can only use 1 and 2.
Common::UiMetrics MetricsOfScale(double scale) {
    if (scale == 1) return Common::UiMetrics::CreateForSize(false, 800, 600);
    return Common::UiMetrics::Create(true, DisplayMetrics({2048, 1536}, {1024, 768}, SafeAreaInsets::Zero));
}

TEST(ItemSlotLayout, SlotsScaleTheirHeightAndTheFixedPairButKeepTheDesignWidthOfTheRest) {
    // The icon is centred in the space above the label. For position 13 at scale 2 the label
    // starts at 72, so the 52 high icon sits at (72 - 52) / 2 = 10, and across at (112 - 52) / 2 =
    // 30. An ordinary item keeps its 26 icon and its width at scale 2, and only its height and
    // label grow.
    const SlotCase cases[] = {
        {1, 0, false, {44, 44}, {9, 9, 26, 26}, {}, false},
        {2, 0, false, {44, 88}, {9, 31, 26, 26}, {}, false},
        {1, 0, true, {48, 52}, {11, 5, 26, 26}, {0, 36, 48, 14}, false},
        {2, 0, true, {48, 104}, {11, 23, 26, 26}, {0, 72, 48, 28}, false},
        {1, 24, true, {56, 52}, {15, 5, 26, 26}, {0, 36, 56, 14}, true},
        {2, 13, true, {112, 104}, {30, 10, 52, 52}, {0, 72, 112, 28}, true},
        // The fixed pair is laid out as fixed in small mode too.
        {1, 24, false, {56, 44}, {15, 1, 26, 26}, {0, 28, 56, 14}, true},
    };
    for (const SlotCase& c : cases) {
        const ItemSlotLayout slot =
            ItemSlotLayout::Create(MetricsOfScale(c.Scale), ItemBarCatalogue::NameAt(c.Position), c.Large);
        const std::string label = "scale " + std::to_string(c.Scale) + ", item " + std::to_string(c.Position);
        EXPECT_EQ(slot.Size, c.Size) << label;
        EXPECT_EQ(slot.IconRect, c.Icon) << label;
        EXPECT_EQ(slot.LabelRect, c.Label) << label;
        EXPECT_EQ(slot.ShowsLabel, c.Fixed || c.Large) << label;
        EXPECT_EQ(slot.LabelStyle, c.Fixed ? ItemSlotLayout::FixedLabelStyle : ItemSlotLayout::NormalLabelStyle)
            << label;
    }
}

TEST(ItemSlotLayout, TheBarSitsCentredAboveTheBottomAndNeverLeavesTheContent) {
    const Common::UiMetrics metrics = Common::UiMetrics::CreateForSize(false, 800, 600);
    // The bar keeps 12 below it: 600 - 60 - 12 = 528, and (800 - 360) / 2 = 220 across. A bar
    // larger than the content is cut to 800 x 600 and placed at 0, 0.
    EXPECT_EQ(ItemSlotLayout::BottomCentredRect(metrics, 360, 60), IntRect(220, 528, 360, 60));
    EXPECT_EQ(ItemSlotLayout::BottomCentredRect(metrics, 799, 60), IntRect(0, 528, 799, 60));
    EXPECT_EQ(ItemSlotLayout::BottomCentredRect(metrics, 900, 700), IntRect(0, 0, 800, 600));
}

} // namespace ItemSlotLayoutTests
} // namespace Veltor::Yarv2
