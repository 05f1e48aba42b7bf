/*
 * Feeds finger positions and made-up millisecond times to TouchGestureRecognizer and compares the
 * synthetic pointer events it returns. A recognizer goes from one finger to two to three, and a
 * further finger takes over from the mode before it, closing a drag or pan that is running. Time
 * is passed in as an argument, so a hold or a wait comes due in the call that brings the later
 * time, often a Tick. In two-finger mode the state reads 1 while undecided, 2 in a pan and 3 in a
 * pinch.
 */
#include "Veltor.Game/Input/TouchGestureRecognizer.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Veltor {
namespace TouchGestureRecognizerTests {

using Kind = TouchAction;

// Copies the events of an output into a vector, so that one comparison covers their number, order
// and contents.
std::vector<SyntheticPointerEvent> Events(const GestureOutput& output) { return {output.begin(), output.end()}; }

// The delta defaults to zero, which is what presses, releases, cancels and the start and end of a
// pan are expected to carry.
SyntheticPointerEvent E(Kind kind, Int2Pair position, Int2Pair delta = {}) { return {kind, position, delta}; }

TEST(TouchGestureRecognizerTest, OneFingerDragStartsOnlyBeyondEightPixels) {
    TouchGestureRecognizer r;
    r.FirstFingerDown({100, 100}, 0);
    // Squared distance 64: not yet moved.
    EXPECT_EQ(r.FirstFingerMove({108, 100}).Count, 0);
    EXPECT_FALSE(r.Dragging());
    // Squared distance 128: a press at the start, then the drag from it.
    EXPECT_EQ(Events(r.FirstFingerMove({108, 108})),
              (std::vector{E(Kind::PrimaryPress, {100, 100}), E(Kind::PrimaryDrag, {108, 108}, {8, 8})}));
    // The delta counts from the last reported position, not from the press: (110, 107) less (108,
    // 108) is (2, -1).
    EXPECT_EQ(Events(r.FirstFingerMove({110, 107})), (std::vector{E(Kind::PrimaryDrag, {110, 107}, {2, -1})}));
    EXPECT_EQ(Events(r.FirstFingerUp({111, 107})), (std::vector{E(Kind::PrimaryRelease, {111, 107})}));
    EXPECT_FALSE(r.FingerDown());
    // Nothing is down any more.
    EXPECT_EQ(r.FirstFingerMove({0, 0}), GestureOutput::Empty);
    EXPECT_EQ(r.FirstFingerUp({0, 0}), GestureOutput::Empty);
}

TEST(TouchGestureRecognizerTest, OnlyATickAt450MsMakesTheReleaseASecondaryClick) {
    // The finger goes down at 1000 in each case, so the ticks stand for 449 ms, 450 ms and a time
    // before the press.
    struct Case {
        uint64_t tick;
        std::vector<SyntheticPointerEvent> release;
    };
    const Case cases[] = {
        {1449, {E(Kind::PrimaryPress, {5, 6}), E(Kind::PrimaryRelease, {5, 6})}},
        {1450, {E(Kind::SecondaryPress, {5, 6}), E(Kind::SecondaryRelease, {5, 6})}},
        // A clock that went backwards is no time at all.
        {999, {E(Kind::PrimaryPress, {5, 6}), E(Kind::PrimaryRelease, {5, 6})}},
    };
    for (const Case& c : cases) {
        TouchGestureRecognizer r;
        r.FirstFingerDown({5, 6}, 1000);
        // Reaching the hold time reports nothing by itself. The tick only settles which button the
        // release will click, and press and release then come out together.
        EXPECT_EQ(r.Tick(c.tick), GestureOutput::Empty);
        EXPECT_EQ(Events(r.FirstFingerUp({5, 6})), c.release) << c.tick;
    }
    // The release without a tick after 450 ms is still a tap.
    TouchGestureRecognizer r;
    r.FirstFingerDown({5, 6}, 0);
    EXPECT_EQ(r.FirstFingerUp({5, 6}).Events[0].Kind, Kind::PrimaryPress);
}

TEST(TouchGestureRecognizerTest, ASecondFingerEndsADragWithoutAClick) {
    TouchGestureRecognizer r;
    r.FirstFingerDown({10, 10}, 0);
    r.FirstFingerMove({30, 10});
    r.FirstFingerMove({31, 12});
    // The cancel carries the last drag position, (31, 12), not the place of the second finger.
    EXPECT_EQ(Events(r.SecondFingerDown({80, 80}, 5)), (std::vector{E(Kind::PrimaryCancel, {31, 12})}));
    EXPECT_TRUE(r.TwoFingerMode());
    // FingerDown speaks of one-finger tracking only, so it is false here although two fingers
    // touch the screen.
    EXPECT_FALSE(r.FingerDown());
    EXPECT_EQ(r.TwoFingerState(), 1);
    // Without a drag the second finger says nothing.
    TouchGestureRecognizer quiet;
    quiet.FirstFingerDown({10, 10}, 0);
    EXPECT_EQ(quiet.SecondFingerDown({80, 80}, 5), GestureOutput::Empty);
    // And without a first finger it is ignored.
    TouchGestureRecognizer idle;
    EXPECT_EQ(idle.SecondFingerDown({80, 80}, 5), GestureOutput::Empty);
    EXPECT_FALSE(idle.TwoFingerMode());
}

TEST(TouchGestureRecognizerTest, TwoFingersMovingTogetherPanFromTheMidpointAtTheSecondDown) {
    TouchGestureRecognizer r;
    r.FirstFingerDown({100, 100}, 0);
    r.SecondFingerDown({200, 100}, 10);
    // One finger alone: moved, but the centre moved 4 and the distance 9.
    EXPECT_EQ(r.TwoFingerMoveFirst({109, 100}, 20), GestureOutput::Empty);
    // Now both fingers have moved 9 to the right. The distance is 100 again and the midpoint went
    // from (150, 100) to (159, 100), so it is a pan, and the 9 pixels covered while undecided are
    // reported in its first move.
    EXPECT_EQ(Events(r.TwoFingerMoveSecond({209, 100}, 30)),
              (std::vector{E(Kind::PanStart, {150, 100}), E(Kind::PanMove, {159, 100}, {9, 0})}));
    EXPECT_EQ(r.TwoFingerState(), 2);
    // An unchanged midpoint says nothing; a moved one says by how much.
    EXPECT_EQ(r.TwoFingerMoveFirst({110, 100}, 40), GestureOutput::Empty);
    EXPECT_EQ(Events(r.TwoFingerMoveSecond({212, 104}, 50)), (std::vector{E(Kind::PanMove, {161, 102}, {2, 2})}));
    // A pan never turns into a pinch.
    EXPECT_EQ(Events(r.TwoFingerMoveSecond({400, 102}, 60)), (std::vector{E(Kind::PanMove, {255, 101}, {94, -1})}));
    // The pan ends at its last midpoint, since TwoFingerUp takes no position.
    EXPECT_EQ(Events(r.TwoFingerUp()), (std::vector{E(Kind::PanEnd, {255, 101})}));
    EXPECT_FALSE(r.TwoFingerMode());
}

TEST(TouchGestureRecognizerTest, FingersMovingApartZoomAtOnceByTheSignOfTheChange) {
    TouchGestureRecognizer r;
    r.FirstFingerDown({100, 100}, 0);
    r.SecondFingerDown({200, 100}, 0);
    // The distance grew by 10 to 110, but only one finger has moved, so nothing is decided yet.
    EXPECT_EQ(r.TwoFingerMoveFirst({90, 100}, 5), GestureOutput::Empty);
    // The distance is now 120 against 100 at the start. The step carries only the sign, in the Y
    // of its delta, at the current midpoint.
    EXPECT_EQ(Events(r.TwoFingerMoveSecond({210, 100}, 5)), (std::vector{E(Kind::ZoomStep, {150, 100}, {0, 1})}));
    EXPECT_EQ(r.TwoFingerState(), 3);
    EXPECT_FALSE(r.TapCandidate());
    // Both fingers of a new phase: the next step once 12 pixels more.
    EXPECT_EQ(r.TwoFingerMoveFirst({85, 100}, 6), GestureOutput::Empty);
    EXPECT_EQ(r.TwoFingerMoveSecond({215, 100}, 6), GestureOutput::Empty); // 10 more: too little, rebased
    EXPECT_EQ(r.TwoFingerMoveFirst({80, 100}, 7), GestureOutput::Empty);
    // The distance is compared with the 120 of the last step: 130 was 10 more and too little, 140
    // is 20 more and gives a step.
    EXPECT_EQ(Events(r.TwoFingerMoveSecond({220, 100}, 7)), (std::vector{E(Kind::ZoomStep, {150, 100}, {0, 1})}));
    // Pinching in steps the other way.
    r.TwoFingerMoveFirst({100, 100}, 8);
    // From 140 down to 100 is a change of 40 and still a single step, now of -1.
    EXPECT_EQ(Events(r.TwoFingerMoveSecond({200, 100}, 8)), (std::vector{E(Kind::ZoomStep, {150, 100}, {0, -1})}));
    // A pinch has no end event, and having moved, the fingers cannot count as a tap either.
    EXPECT_EQ(r.TwoFingerUp(), GestureOutput::Empty);
}

TEST(TouchGestureRecognizerTest, APinchLedByOneFingerWaits32MsForTheOther) {
    TouchGestureRecognizer r;
    r.FirstFingerDown({100, 100}, 0);
    r.SecondFingerDown({200, 100}, 1000);
    // Finger 1 alone: moved at 1000 (asymmetry), distance change 9 only.
    EXPECT_EQ(r.TwoFingerMoveFirst({91, 100}, 1000), GestureOutput::Empty);
    // Distance change 20, still only finger 1 moved: wait.
    EXPECT_EQ(r.TwoFingerMoveFirst({80, 100}, 1031), GestureOutput::Empty);
    EXPECT_EQ(r.TwoFingerState(), 1);
    // A tick at 32 ms lets it go on without new motion.
    EXPECT_EQ(Events(r.Tick(1032)), (std::vector{E(Kind::ZoomStep, {140, 100}, {0, 1})}));
    EXPECT_EQ(r.TwoFingerState(), 3);
    // In the pinch, one finger's phase waits 32 ms as well.
    EXPECT_EQ(r.TwoFingerMoveFirst({60, 100}, 2000), GestureOutput::Empty);
    EXPECT_EQ(r.Tick(2031), GestureOutput::Empty);
    // The distance rose from 120 to 140, enough for a step, but with one finger moving it is held
    // back until 2000 + 32.
    EXPECT_EQ(Events(r.Tick(2032)), (std::vector{E(Kind::ZoomStep, {130, 100}, {0, 1})}));
    // Rebased: ticks alone do nothing now.
    EXPECT_EQ(r.Tick(3000), GestureOutput::Empty);
}

TEST(TouchGestureRecognizerTest, ATwoFingerTapIsASecondaryClickUntilATickAt450Ms) {
    TouchGestureRecognizer r;
    r.FirstFingerDown({100, 100}, 0);
    r.SecondFingerDown({-3, 0}, 100);
    r.TwoFingerMoveFirst({0, 0}, 200); // finger 1 now at (0, 0), 100 pixels: moved
    // A finger that moved too far rules out the tap, even though no tick has reached 450 ms.
    EXPECT_EQ(r.TwoFingerUp(), GestureOutput::Empty);

    TouchGestureRecognizer tap;
    tap.FirstFingerDown({0, 0}, 0);
    tap.SecondFingerDown({-3, 0}, 100);
    // The hold counts from the second finger at 100, so 549 is 449 ms. Counted from the first
    // finger at 0, the tap would already be lost.
    EXPECT_EQ(tap.Tick(549), GestureOutput::Empty);
    // Midpoints truncate toward zero: (-3 + 0) / 2 is -1.
    EXPECT_EQ(Events(tap.TwoFingerUp()),
              (std::vector{E(Kind::SecondaryPress, {-1, 0}), E(Kind::SecondaryRelease, {-1, 0})}));

    TouchGestureRecognizer late;
    late.FirstFingerDown({0, 0}, 0);
    late.SecondFingerDown({-3, 0}, 100);
    late.Tick(550);
    // At 550 the 450 ms are full and the tap is gone. Unlike a long one-finger press, a long
    // two-finger hold clicks nothing.
    EXPECT_EQ(late.TwoFingerUp(), GestureOutput::Empty);
}

TEST(TouchGestureRecognizerTest, ThreeFingersPanAtTheirCentroidAndReplaceATwoFingerPan) {
    TouchGestureRecognizer r;
    r.FirstFingerDown({0, 0}, 0);
    r.SecondFingerDown({30, 0}, 0);
    EXPECT_EQ(r.ThreeFingerMoveFirst({1, 1}), GestureOutput::Empty); // not in three-finger mode
    r.TwoFingerMoveFirst({0, 20}, 1);
    ASSERT_EQ(r.TwoFingerMoveSecond({30, 20}, 1).Events[0].Kind, Kind::PanStart);
    // The old pan ends at the two-finger midpoint (15, 20) before the new one starts at the
    // centroid of (0, 20), (30, 20) and (15, 50), which is (45 / 3, 90 / 3). The order matters:
    // two pans are never open at once.
    EXPECT_EQ(Events(r.ThirdFingerDown({15, 50})),
              (std::vector{E(Kind::PanEnd, {15, 20}), E(Kind::PanStart, {15, 30})}));
    EXPECT_TRUE(r.ThreeFingerMode());
    EXPECT_FALSE(r.TwoFingerMode());
    EXPECT_EQ(Events(r.ThreeFingerMoveThird({15, 53})), (std::vector{E(Kind::PanMove, {15, 31}, {0, 1})}));
    // An unchanged centroid is still reported.
    EXPECT_EQ(Events(r.ThreeFingerMoveSecond({30, 20})), (std::vector{E(Kind::PanMove, {15, 31}, {0, 0})}));
    // The X values -3, 30 and 15 add up to 42, so the centroid moves from 15 to 14.
    EXPECT_EQ(Events(r.ThreeFingerMoveFirst({-3, 20})), (std::vector{E(Kind::PanMove, {14, 31}, {-1, 0})}));
    EXPECT_EQ(Events(r.ThreeFingerUp()), (std::vector{E(Kind::PanEnd, {14, 31})}));
    // The first call left three-finger mode, so a second one must not end the pan again.
    EXPECT_EQ(r.ThreeFingerUp(), GestureOutput::Empty);

    // Without a pan the third finger only starts one.
    TouchGestureRecognizer fresh;
    fresh.FirstFingerDown({0, 0}, 0);
    fresh.SecondFingerDown({30, 0}, 0);
    EXPECT_EQ(Events(fresh.ThirdFingerDown({0, 30})), (std::vector{E(Kind::PanStart, {10, 10})}));
}

TEST(TouchGestureRecognizerTest, CancelEndsWhatIsInProgress) {
    TouchGestureRecognizer dragging;
    dragging.FirstFingerDown({0, 0}, 0);
    dragging.FirstFingerMove({20, 0});
    EXPECT_EQ(Events(dragging.Cancel()), (std::vector{E(Kind::PrimaryCancel, {20, 0})}));
    EXPECT_FALSE(dragging.FingerDown());
    // Cancel also clears the state, so repeating it reports nothing.
    EXPECT_EQ(dragging.Cancel(), GestureOutput::Empty);

    TouchGestureRecognizer held;
    held.FirstFingerDown({0, 0}, 0);
    EXPECT_EQ(held.Cancel(), GestureOutput::Empty);
    // A cancelled press must not turn into a click when the finger is lifted later.
    EXPECT_EQ(held.FirstFingerUp({0, 0}), GestureOutput::Empty);

    TouchGestureRecognizer panning;
    panning.FirstFingerDown({0, 0}, 0);
    panning.SecondFingerDown({30, 0}, 0);
    panning.TwoFingerMoveFirst({0, 20}, 1);
    panning.TwoFingerMoveSecond({30, 20}, 1);
    EXPECT_EQ(Events(panning.Cancel()), (std::vector{E(Kind::PanEnd, {15, 20})}));
    EXPECT_EQ(panning.TwoFingerUp(), GestureOutput::Empty);

    TouchGestureRecognizer three;
    three.FirstFingerDown({0, 0}, 0);
    three.SecondFingerDown({30, 0}, 0);
    three.ThirdFingerDown({0, 30});
    EXPECT_EQ(Events(three.Cancel()), (std::vector{E(Kind::PanEnd, {10, 10})}));
    EXPECT_FALSE(three.ThreeFingerMode());
}

TEST(TouchGestureRecognizerTest, FormsWithoutATimeUseTheStoredOnes) {
    TouchGestureRecognizer r;
    r.FirstFingerDown({0, 0}, 700);
    r.SecondFingerDown({40, 0}); // at the one-finger down time, 700
    // 1149 is 449 ms after the stored time of 700, and 1150 is the full 450.
    EXPECT_EQ(r.Tick(1149), GestureOutput::Empty);
    EXPECT_TRUE(r.TapCandidate());
    r.Tick(1150);
    EXPECT_FALSE(r.TapCandidate());

    TouchGestureRecognizer untimed;
    untimed.FirstFingerDown({0, 0}); // at time 0
    untimed.Tick(450);
    EXPECT_TRUE(untimed.LongPress());
}

TEST(TouchGestureRecognizerTest, GeometryHelpers) {
    EXPECT_EQ(TouchGestureRecognizer::Midpoint({-3, 0}, {0, 0}), Int2Pair(-1, 0));
    EXPECT_EQ(TouchGestureRecognizer::Midpoint({3, 5}, {0, 0}), Int2Pair(1, 2));
    // The X sum of -2 divided by 3 gives 0; rounding down would give -1.
    EXPECT_EQ(TouchGestureRecognizer::Centroid3({-2, 0}, {0, 0}, {0, 0}), Int2Pair(0, 0));
    EXPECT_EQ(TouchGestureRecognizer::Centroid3({3, 6}, {3, 0}, {3, 0}), Int2Pair(3, 2));
    EXPECT_DOUBLE_EQ(TouchGestureRecognizer::Distance({0, 0}, {3, 4}), 5.0);
    // The extreme vector needs all 64 bits.
    EXPECT_EQ(TouchGestureRecognizer::LengthSquared({INT32_MIN, INT32_MIN}), uint64_t{1} << 63);
    EXPECT_TRUE(TouchGestureRecognizer::HasElapsed(10, 5, 5));
    EXPECT_FALSE(TouchGestureRecognizer::HasElapsed(9, 5, 5));
    // The time now, 4, lies before the start, 5. Unsigned subtraction would wrap to a huge span,
    // so even a duration of 0 has not elapsed.
    EXPECT_FALSE(TouchGestureRecognizer::HasElapsed(4, 5, 0));
    // This is 0.7 * 0.7 as a double, which is not the same double as the literal 0.49. The
    // comparison is exact.
    EXPECT_EQ(TouchGestureRecognizer::SameDirectionCosSquared, 0.48999999999999994);
    // 65 is the least squared length that counts, and opposite or crossing
    // movements do not count.
    EXPECT_TRUE(TouchGestureRecognizer::SameDirection({8, 1}, {8, 1}, 65, 65));
    EXPECT_FALSE(TouchGestureRecognizer::SameDirection({8, 0}, {8, 0}, 64, 64));
    EXPECT_FALSE(TouchGestureRecognizer::SameDirection({9, 0}, {-9, 0}, 81, 81));
    EXPECT_FALSE(TouchGestureRecognizer::SameDirection({9, 0}, {0, 9}, 81, 81));
    // cos 45 degrees squared is 0.5: inside; 50 degrees is outside.
    EXPECT_TRUE(TouchGestureRecognizer::SameDirection({10, 0}, {10, 10}, 100, 200));
    EXPECT_FALSE(TouchGestureRecognizer::SameDirection({100, 0}, {64, 77}, 10000, 64 * 64 + 77 * 77));
}

TEST(TouchGestureRecognizerTest, NormalizedToPixelTruncatesAndClampsIntoTheWindow) {
    const Int2Pair size{320, 240};
    EXPECT_EQ(TouchGestureRecognizer::NormalizedToPixel(size, 0.5f, 0.1f), Int2Pair(160, 24));
    // 1.0 would land on 320 and 240, one past the last pixel, so the result is held to size minus
    // one.
    EXPECT_EQ(TouchGestureRecognizer::NormalizedToPixel(size, 1.0f, 1.0f), Int2Pair(319, 239));
    // Converting a float beyond the int range to int is undefined in C++, so a value such as 1e30
    // has to be limited before the conversion. NaN needs the same care and becomes 0.
    EXPECT_EQ(TouchGestureRecognizer::NormalizedToPixel(size, -0.5f, 1e30f), Int2Pair(0, 239));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(TouchGestureRecognizer::NormalizedToPixel(size, nan, nan), Int2Pair(0, 0));
    // A window without width or height has no pixel to clamp to, so the size is rejected.
    EXPECT_THROW(TouchGestureRecognizer::NormalizedToPixel({0, 240}, 0.5f, 0.5f), ArgumentError);
    EXPECT_THROW(TouchGestureRecognizer::NormalizedToPixel({320, -1}, 0.5f, 0.5f), ArgumentError);
}

} // namespace TouchGestureRecognizerTests
} // namespace Veltor
