/*
 * These tests fix the arithmetic for placing popups and centred boxes, and the rules of two small
 * list helpers. The popup cases share one screen and one pair of offsets, so only the pointer,
 * content and factor vary from row to row. The list test reuses a single output vector from call
 * to call, so its steps depend on their order.
 */
#include "Veltor.Mods.Common/UI/Layout/WidgetSupport.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor::Common {
namespace WidgetSupportTests {

// Pixels equal points and there are no insets, so expected positions can be read directly as
// pixels.
const DisplayMetrics Screen800({800, 600}, {800, 600}, {});

TEST(WidgetSupportTest, PopupBesideThePointerFlippedAboveAndHeldInTheSafeArea) {
    struct Case {
        // content is the offset of the content inside the popup and size is the content's size;
        // expected is the popup's origin, which may lie off the screen.
        Int2Pair pointer, content, size;
        int32_t factor;
        Int2Pair expected;
    };
    // The popup goes 20 x factor below the pointer, so 10 becomes 30, or 50 for factor 2. At y 580
    // it would end at 640, past 600, so it flips to 580 - 40 - 5 = 535. On the right the content
    // must end at 800: 800 - 100 - 4 = 696 for a content offset of 4.
    const Case cases[] = {
        {{10, 10}, {0, 0}, {100, 40}, 1, {10, 30}},
        // Factors below 1 count as 1.
        {{10, 10}, {0, 0}, {100, 40}, 0, {10, 30}},
        {{10, 10}, {0, 0}, {100, 40}, -3, {10, 30}},
        {{10, 10}, {0, 0}, {100, 40}, 2, {10, 50}},
        // Shifted left at the right edge.
        {{750, 10}, {0, 0}, {100, 40}, 1, {700, 30}},
        {{750, 10}, {4, 0}, {100, 40}, 1, {696, 30}},
        // Above the pointer near the bottom.
        {{10, 580}, {0, 0}, {100, 40}, 1, {10, 535}},
        {{10, 580}, {0, 0}, {100, 40}, 2, {10, 530}},
        // Taller than the area: the content's top at the area's top; wider:
        // its left edge on the area.
        {{10, 20}, {0, 0}, {100, 700}, 1, {10, 0}},
        {{10, 20}, {0, 5}, {100, 700}, 1, {10, -5}},
        {{10, 10}, {0, 0}, {900, 40}, 1, {0, 30}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WidgetSupport::ClampPopupToScreen(c.pointer, c.content, c.size, Screen800, {0, 20}, -5, c.factor),
                  c.expected)
            << c.pointer.X << "," << c.pointer.Y << " f" << c.factor;
    // The insets are kept clear.
    const DisplayMetrics inset({800, 600}, {800, 600}, {0, 20, 0, 0});
    EXPECT_EQ(WidgetSupport::ClampPopupToScreen({10, 20}, {0, 0}, {100, 700}, inset, {0, 20}, -5, 1), Int2Pair(10, 20));
}

TEST(WidgetSupportTest, CentringAndTheLargestPopup) {
    // The size loses 16 points on each axis, scaled by density: 800 - 16 = 784, and 1600 - 32 =
    // 1568 at density 2. A 10 pixel screen would go negative and is held at 1.
    EXPECT_EQ(WidgetSupport::MaxPopupSize(Screen800), Int2Pair(784, 584));
    EXPECT_EQ(WidgetSupport::MaxPopupSize(DisplayMetrics({1600, 1200}, {800, 600}, {})), Int2Pair(1568, 1168));
    EXPECT_EQ(WidgetSupport::MaxPopupSize(DisplayMetrics({10, 10}, {10, 10}, {})), Int2Pair(1, 1));

    // The halved difference is cut toward zero: (10 - 13) / 2 gives -1, where rounding down would
    // give -2.
    EXPECT_EQ(WidgetSupport::CenteredRect({0, 0}, {10, 10}, {13, 13}), IntRect(-1, -1, 13, 13));
    EXPECT_EQ(WidgetSupport::CenteredRect({5, 5}, {10, 20}, {4, 4}), IntRect(8, 13, 4, 4));
    // The 4 x 4 box centres at 3,3; adding {2, 3} and taking off {1, 1} gives 4,5.
    EXPECT_EQ(WidgetSupport::CenteredChildRect({0, 0}, {10, 10}, {4, 4}, {1, 1}, {2, 3}, {2, 2}), IntRect(4, 5, 2, 2));
}

TEST(WidgetSupportTest, ListTests) {
    // Starting with one entry shows that a success replaces the list: the size becomes 3, not 4.
    std::vector<IntRect> list{IntRect(1, 1, 1, 1)};
    const std::function<std::vector<IntRect>(int32_t)> some = [](int32_t n) {
        return std::vector<IntRect>(static_cast<std::size_t>(n), IntRect(0, 0, 5, 5));
    };
    // Returns one entry too few, which counts as failure and must leave the list empty instead of
    // partly filled.
    const std::function<std::vector<IntRect>(int32_t)> oneShort = [](int32_t n) {
        return std::vector<IntRect>(static_cast<std::size_t>(n - 1));
    };
    EXPECT_TRUE(WidgetSupport::TryGetViaDelegate(3, some, list));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_FALSE(WidgetSupport::TryGetViaDelegate(3, oneShort, list));
    EXPECT_TRUE(list.empty());
    // Refilled so that the clearing can be seen again. Invoking an empty std::function would
    // throw, so it has to be reported as a plain failure.
    list.resize(1);
    EXPECT_FALSE(WidgetSupport::TryGetViaDelegate(1, std::function<std::vector<IntRect>(int32_t)>(), list));
    EXPECT_TRUE(list.empty());

    const std::vector<std::string> names{"a", "b"};
    EXPECT_TRUE(WidgetSupport::ListContainsValue(&names, std::string("b")));
    EXPECT_FALSE(WidgetSupport::ListContainsValue(&names, std::string("c")));
    // A null list contains nothing. The element type is spelled out because it can't be deduced
    // from nullptr.
    EXPECT_FALSE(WidgetSupport::ListContainsValue<std::string>(nullptr, std::string("a")));
}

} // namespace WidgetSupportTests
} // namespace Veltor::Common
