/*
 * Checks which pointer button a touch gesture stands for and how a pan holds on to its button.
 * ButtonFor is a plain mapping from the gesture kind and two selectors, while Resolve adds a latch
 * on top of it for pans. The second test is one sequence on a single latch, so each expectation
 * depends on the calls before it.
 */
#include "Veltor.Game/Input/GestureButtonLatch.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace GestureButtonLatchTests {

// Builds a kind from a raw number, so the table can also hold values such as -1.
TouchAction Kind(int32_t value) { return static_cast<TouchAction>(value); }

TEST(GestureButtonLatchTest, ButtonForEveryKind) {
    struct Case {
        int32_t kind;
        PointerButtons equal;     // selectors alike
        PointerButtons different; // selectors differ
    };
    const Case cases[] = {
        {0, PointerButtons::None, PointerButtons::None},    {1, PointerButtons::Left, PointerButtons::Left},
        {2, PointerButtons::Left, PointerButtons::Left},    {3, PointerButtons::Left, PointerButtons::Left},
        {4, PointerButtons::Left, PointerButtons::Left},    {5, PointerButtons::Right, PointerButtons::Right},
        {6, PointerButtons::Right, PointerButtons::Right},  {7, PointerButtons::Middle, PointerButtons::Right},
        {8, PointerButtons::Middle, PointerButtons::Right}, {9, PointerButtons::Middle, PointerButtons::Right},
        {10, PointerButtons::None, PointerButtons::None},   {11, PointerButtons::Left, PointerButtons::Left},
        {-1, PointerButtons::Left, PointerButtons::Left},
    };
    // The selectors matter only for kinds 7 to 9: equal ones (3, 3) give Middle, different ones
    // (0, 1) give Right. Kinds 11 and -1 give Left either way.
    for (const Case& c : cases) {
        EXPECT_EQ(GestureButtonLatch::ButtonFor(Kind(c.kind), 3, 3), c.equal) << c.kind;
        EXPECT_EQ(GestureButtonLatch::ButtonFor(Kind(c.kind), 0, 1), c.different) << c.kind;
    }
}

TEST(GestureButtonLatchTest, APanKeepsItsButtonUntilItsEnd) {
    GestureButtonLatch latch;
    // An empty latch hands back the fallback, here Left.
    EXPECT_EQ(latch.ValueOr(PointerButtons::Left), PointerButtons::Left);
    EXPECT_EQ(latch.Resolve(TouchAction::PanStart, 0, 0), PointerButtons::Middle);
    // The selectors change mid-pan: the pan stays on the middle button.
    EXPECT_EQ(latch.Resolve(TouchAction::PanMove, 0, 1), PointerButtons::Middle);
    // Other kinds neither read nor change the latch.
    EXPECT_EQ(latch.Resolve(TouchAction::SecondaryPress, 0, 1), PointerButtons::Right);
    EXPECT_EQ(latch.ValueOr(PointerButtons::Left), PointerButtons::Middle);
    // The end still reports the latched Middle, although selectors 0 and 1 differ, and only then
    // clears the latch to 0.
    EXPECT_EQ(latch.Resolve(TouchAction::PanEnd, 0, 1), PointerButtons::Middle);
    EXPECT_EQ(latch.Value(), 0);
    // Motion without a start latches what it computes.
    EXPECT_EQ(latch.Resolve(TouchAction::PanMove, 0, 1), PointerButtons::Right);
    // Equal selectors would give Middle, but the Right latched by the previous move wins.
    EXPECT_EQ(latch.Resolve(TouchAction::PanMove, 1, 1), PointerButtons::Right);
    latch.Set(PointerButtons::Left);
    // A button put in through Set counts like one latched by a pan, so the end returns Left.
    EXPECT_EQ(latch.Resolve(TouchAction::PanEnd, 1, 1), PointerButtons::Left);
    latch.Set(PointerButtons::Middle);
    latch.Reset();
    EXPECT_EQ(latch.Value(), 0);
}

} // namespace GestureButtonLatchTests
} // namespace Veltor
