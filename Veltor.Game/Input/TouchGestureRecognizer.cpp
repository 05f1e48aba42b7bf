/*
 * Works as a state machine over three exclusive modes, held as the flags for one, two and three
 * fingers. Each finger operation first checks its mode flag, then stores the new position and
 * answers with the events that follow from it. Adding a finger moves the machine up one mode,
 * while lifting in any mode returns it to idle, so fingers still down are ignored until a new
 * first touch. Within two-finger mode the gesture begins undecided and settles once as a pan or a
 * pinch. The flags, the last reported pan centre and the last zoom distance carry over between
 * calls, and Tick supplies the decisions that depend on time alone.
 */
#include "Veltor.Game/Input/TouchGestureRecognizer.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Veltor {

namespace {

constexpr SyntheticPointerEvent PointerEventOf(TouchAction kind, Int2Pair position, Int2Pair delta = {}) {
    return {kind, position, delta};
}

// The one-finger test sums in 32 bits, wrapping as the window-sized values
// it sees never do.
bool MovedOneFinger(Int2Pair v) {
    const uint32_t x = static_cast<uint32_t>(v.X);
    const uint32_t y = static_cast<uint32_t>(v.Y);
    return static_cast<int32_t>(x * x + y * y) > TouchGestureRecognizer::MovedSquared;
}

double Length(Int2Pair v) { return std::sqrt(static_cast<double>(TouchGestureRecognizer::LengthSquared(v))); }

// A position of 1.0 lands one past the end and is held back: size 800 gives 800, clamped to 799.
// The upper limit size - 1 must not be below 0, or std::clamp is undefined; NormalizedToPixel
// checks the size for that reason.
int32_t PixelOf(int32_t size, float normalised) {
    return std::clamp(SaturatingCast<int32_t>(static_cast<float>(size) * normalised), 0, size - 1);
}

} // namespace

Int2Pair TouchGestureRecognizer::NormalizedToPixel(Int2Pair size, float nx, float ny) {
    if (size.X < 1 || size.Y < 1)
        throw ArgumentError(fmt::format("A window of {} x {} pixels has no pixel to touch", size.X, size.Y), "size");
    return {PixelOf(size.X, nx), PixelOf(size.Y, ny)};
}

Int2Pair TouchGestureRecognizer::Midpoint(Int2Pair a, Int2Pair b) {
    const Int2Pair sum = a + b;
    return {sum.X / 2, sum.Y / 2};
}

Int2Pair TouchGestureRecognizer::Centroid3(Int2Pair a, Int2Pair b, Int2Pair c) {
    const Int2Pair sum = a + b + c;
    return {sum.X / 3, sum.Y / 3};
}

double TouchGestureRecognizer::Distance(Int2Pair a, Int2Pair b) {
    // Widened before the subtraction, so coordinates far apart cannot overflow an int32.
    const double dx = static_cast<double>(a.X) - static_cast<double>(b.X);
    const double dy = static_cast<double>(a.Y) - static_cast<double>(b.Y);
    return std::sqrt(dx * dx + dy * dy);
}

uint64_t TouchGestureRecognizer::LengthSquared(Int2Pair v) {
    // The value is widened before it is negated, because the smallest int32 has no positive
    // counterpart in 32 bits.
    const auto x = static_cast<uint64_t>(v.X < 0 ? -static_cast<int64_t>(v.X) : v.X);
    const auto y = static_cast<uint64_t>(v.Y < 0 ? -static_cast<int64_t>(v.Y) : v.Y);
    return x * x + y * y;
}

// A time earlier than since counts as not elapsed; without the first test the unsigned difference
// would wrap to a huge number. The threshold itself counts as elapsed.
bool TouchGestureRecognizer::HasElapsed(uint64_t now, uint64_t since, uint64_t threshold) {
    return now >= since && now - since >= threshold;
}

bool TouchGestureRecognizer::SameDirection(Int2Pair d1, Int2Pair d2, uint64_t len1Squared, uint64_t len2Squared) {
    if (len1Squared < MovedSquared + 1 || len2Squared < MovedSquared + 1) return false;
    // Wrapping 64-bit sum: only (-2^31, -2^31) twice reaches its top bit.
    const auto dot =
        static_cast<int64_t>(static_cast<uint64_t>(int64_t{d1.X} * d2.X) + static_cast<uint64_t>(int64_t{d1.Y} * d2.Y));
    if (dot < 1) return false;
    const double dotD = static_cast<double>(dot);
    // Compares the squared cosine without a root or a division, which is valid only because the
    // dot product is already known to be positive. For (10, 0) and (10, 10) the test is 10000 >=
    // 0.49 * 100 * 200 = 9800 and passes; for (10, 0) and (10, 11) it is 10000 against about 10829
    // and fails.
    return dotD * dotD >= SameDirectionCosSquared * static_cast<double>(len1Squared) * static_cast<double>(len2Squared);
}

// One finger.

GestureOutput TouchGestureRecognizer::FirstFingerDown(Int2Pair position, uint64_t time) {
    twoFingerMode_ = false;
    tapCandidate_ = false;
    tapExpired_ = false;
    threeFingerMode_ = false;
    fingerDown_ = true;
    ResetTwoFingerState();
    oneFingerStart_ = finger1_ = position;
    dragging_ = false;
    longPress_ = false;
    // Tick measures the long press from this time, and the SecondFingerDown overload without a
    // time uses it as its own.
    oneFingerDownTime_ = time;
    return GestureOutput::Empty;
}

// Nothing is sent until the finger has clearly moved. From (100, 100), a move to (108, 100) gives
// 64, which is not above the limit; (109, 100) gives 81 and answers a press at (100, 100) followed
// by a drag to (109, 100) with delta (9, 0). Later drags carry only the motion since the previous
// call.
GestureOutput TouchGestureRecognizer::FirstFingerMove(Int2Pair position) {
    if (!fingerDown_) return GestureOutput::Empty;
    const Int2Pair delta = position - finger1_;
    finger1_ = position;
    if (dragging_) return GestureOutput::One(PointerEventOf(TouchAction::PrimaryDrag, position, delta));
    const Int2Pair fromStart = position - oneFingerStart_;
    if (!MovedOneFinger(fromStart)) return GestureOutput::Empty;
    dragging_ = true;
    longPress_ = false;
    return GestureOutput::Two(PointerEventOf(TouchAction::PrimaryPress, oneFingerStart_),
                              PointerEventOf(TouchAction::PrimaryDrag, position, fromStart));
}

GestureOutput TouchGestureRecognizer::FirstFingerUp(Int2Pair position) {
    if (!fingerDown_) return GestureOutput::Empty;
    fingerDown_ = false;
    // A long press and a drag never hold together: starting a drag clears the long press, and Tick
    // sets none while dragging.
    if (longPress_) {
        longPress_ = false;
        return GestureOutput::Two(PointerEventOf(TouchAction::SecondaryPress, position),
                                  PointerEventOf(TouchAction::SecondaryRelease, position));
    }
    if (dragging_) {
        dragging_ = false;
        return GestureOutput::One(PointerEventOf(TouchAction::PrimaryRelease, position));
    }
    // A tap has sent no press so far, so both halves of the click are sent now.
    return GestureOutput::Two(PointerEventOf(TouchAction::PrimaryPress, position),
                              PointerEventOf(TouchAction::PrimaryRelease, position));
}

// Two fingers.

GestureOutput TouchGestureRecognizer::SecondFingerDown(Int2Pair position, uint64_t time) {
    if (!fingerDown_) return GestureOutput::Empty;
    // A running drag ends as cancelled, not released. The event must be built before the flags
    // below are cleared.
    const GestureOutput output =
        dragging_ ? GestureOutput::One(PointerEventOf(TouchAction::PrimaryCancel, finger1_)) : GestureOutput::Empty;
    fingerDown_ = false;
    dragging_ = false;
    longPress_ = false;
    twoFingerMode_ = true;
    tapCandidate_ = true;
    tapExpired_ = false;
    ResetTwoFingerState();
    // Set after the reset, which would put the state back to idle.
    twoFingerState_ = StateUndecided;
    finger2_ = position;
    // The first finger's movement is measured afresh from where it is now, so an earlier
    // one-finger drag does not count towards the two-finger gesture.
    finger1Start_ = finger1_;
    finger2Start_ = position;
    lastPanCentre_ = Midpoint(finger1_, finger2_);
    twoFingerStartTime_ = time;
    // Baseline for the first zoom step; it equals the distance between the two start positions.
    lastZoomDistance_ = Distance(finger1_, finger2_);
    return output;
}

GestureOutput TouchGestureRecognizer::TwoFingerMoveFirst(Int2Pair position, uint64_t time) {
    if (!twoFingerMode_) return GestureOutput::Empty;
    // Compared before the position is overwritten. A report at the same place does not count as
    // movement for the pinch phases.
    const bool changed = position != finger1_;
    finger1_ = position;
    return UpdateTwoFingers(time, changed, false);
}

GestureOutput TouchGestureRecognizer::TwoFingerMoveSecond(Int2Pair position, uint64_t time) {
    if (!twoFingerMode_) return GestureOutput::Empty;
    const bool changed = position != finger2_;
    finger2_ = position;
    return UpdateTwoFingers(time, false, changed);
}

GestureOutput TouchGestureRecognizer::UpdateTwoFingers(uint64_t time, bool changed1, bool changed2) {
    const Int2Pair centre = Midpoint(finger1_, finger2_);
    const Int2Pair d1 = finger1_ - finger1Start_;
    const Int2Pair d2 = finger2_ - finger2Start_;
    const uint64_t len1 = LengthSquared(d1);
    const uint64_t len2 = LengthSquared(d2);
    // These flags stay set when a finger returns to its start, so a gesture that once moved can no
    // longer become a tap.
    if (len1 > MovedSquared) finger1Moved_ = true;
    if (len2 > MovedSquared) finger2Moved_ = true;
    if (finger1Moved_ || finger2Moved_) tapCandidate_ = false;
    // Records only the first moment at which just one finger had moved; the wait for the other
    // finger runs from there and is not restarted.
    if (!asymmetrySeen_ && finger1Moved_ != finger2Moved_) {
        asymmetrySeen_ = true;
        asymmetryTime_ = time;
    }

    switch (twoFingerState_) {
    case StateUndecided: {
        const double centreMove = Length(centre - Midpoint(finger1Start_, finger2Start_));
        const double distChange = std::fabs(Distance(finger1_, finger2_) - Distance(finger1Start_, finger2Start_));
        // Fingers report one at a time, so a pan may first look like a pinch. With fingers at
        // (100, 100) and (200, 100), moving the first to 110 changes the distance by 10, below a
        // zoom step, and nothing happens. Moving the second to 210 makes both movements (10, 0),
        // the centre move 10 and the distance change 0, so a pan starts at (150, 100) and moves to
        // (160, 100).
        if (finger1Moved_ && finger2Moved_ && SameDirection(d1, d2, len1, len2) && centreMove >= PanCentreMoveMin &&
            centreMove >= DominanceFactor * distChange) {
            twoFingerState_ = StatePan;
            const GestureOutput output =
                GestureOutput::Two(PointerEventOf(TouchAction::PanStart, lastPanCentre_),
                                   PointerEventOf(TouchAction::PanMove, centre, centre - lastPanCentre_));
            lastPanCentre_ = centre;
            return output;
        }
        if (distChange < ZoomStepPixels || distChange < DominanceFactor * centreMove) return GestureOutput::Empty;
        // One finger leading a pinch gives the other a moment to follow.
        if (finger1Moved_ != finger2Moved_ && !(asymmetrySeen_ && HasElapsed(time, asymmetryTime_, PinchSettleMs)))
            return GestureOutput::Empty;
        // Needed even though moved fingers already drop the tap: two fingers going 7 pixels apart
        // each change the distance by 14 and start a pinch, yet neither counts as moved.
        tapCandidate_ = false;
        twoFingerState_ = StatePinch;
        const GestureOutput output = PinchStep(centre);
        RebasePinch();
        return output;
    }
    case StatePan: {
        // Measured from the last reported centre. Halving truncates, so a one-pixel move of one
        // finger can leave the centre unchanged and send nothing.
        const Int2Pair delta = centre - lastPanCentre_;
        if (delta == Int2Pair::Zero) return GestureOutput::Empty;
        lastPanCentre_ = centre;
        return GestureOutput::One(PointerEventOf(TouchAction::PanMove, centre, delta));
    }
    case StatePinch: return PinchUpdate(centre, time, changed1, changed2);
    default: return GestureOutput::Empty;
    }
}

GestureOutput TouchGestureRecognizer::PinchStep(Int2Pair centre) {
    const double distance = Distance(finger1_, finger2_);
    const double change = distance - lastZoomDistance_;
    // The baseline stays put on a small change, so slow movement adds up. From 100, a distance of
    // 108 gives nothing and 113 gives one step and becomes the new baseline; a jump from 100 to
    // 150 also gives a single step.
    if (std::fabs(change) < ZoomStepPixels) return GestureOutput::Empty;
    // One step per event, in the direction of the change (apart is positive).
    const int32_t step = change > 0 ? 1 : -1;
    lastZoomDistance_ = distance;
    return GestureOutput::One(PointerEventOf(TouchAction::ZoomStep, centre, {0, step}));
}

// Collects movement in phases, so that the distance is judged after both fingers have reported, or
// after one has moved and PinchSettleMs has passed since the phase began. Tick calls this without
// changes to let that wait run out. Each judgement ends the phase, even if it produced no step.
GestureOutput TouchGestureRecognizer::PinchUpdate(Int2Pair centre, uint64_t time, bool changed1, bool changed2) {
    if (changed1) phaseFinger1Moved_ = true;
    if (changed2) phaseFinger2Moved_ = true;
    if (!phaseFinger1Moved_ && !phaseFinger2Moved_) return GestureOutput::Empty;
    if (!phaseStarted_) {
        pinchPhaseTime_ = time;
        phaseStarted_ = true;
    }
    if (phaseFinger1Moved_ != phaseFinger2Moved_ && !HasElapsed(time, pinchPhaseTime_, PinchSettleMs))
        return GestureOutput::Empty;
    const GestureOutput output = PinchStep(centre);
    RebasePinch();
    return output;
}

// The last zoom distance is left alone here, so a change too small for a step carries over into
// the next phase.
void TouchGestureRecognizer::RebasePinch() {
    phaseFinger1Moved_ = false;
    phaseFinger2Moved_ = false;
    phaseStarted_ = false;
    pinchPhaseTime_ = 0;
    pinchReference1_ = finger1_;
    pinchReference2_ = finger2_;
}

// Leaves finger positions, the last pan centre and the tap flags untouched; callers still read
// them after the reset to build their closing events.
void TouchGestureRecognizer::ResetTwoFingerState() {
    twoFingerState_ = StateIdle;
    finger1Moved_ = false;
    finger2Moved_ = false;
    asymmetrySeen_ = false;
    phaseFinger1Moved_ = false;
    phaseFinger2Moved_ = false;
    phaseStarted_ = false;
    pinchReference1_ = Int2Pair::Zero;
    pinchReference2_ = Int2Pair::Zero;
    asymmetryTime_ = 0;
    pinchPhaseTime_ = 0;
}

GestureOutput TouchGestureRecognizer::TwoFingerUp() {
    if (!twoFingerMode_) return GestureOutput::Empty;
    // Saved before the reset, which sets the state to idle; a pan must still be recognised to send
    // its end.
    const int32_t oldState = twoFingerState_;
    twoFingerMode_ = false;
    fingerDown_ = false;
    ResetTwoFingerState();
    if (oldState == StatePan) return GestureOutput::One(PointerEventOf(TouchAction::PanEnd, lastPanCentre_));
    // The lift carries no time, so whether the tap is too old is what an earlier Tick recorded.
    if (tapCandidate_ && !tapExpired_) {
        tapCandidate_ = false;
        const Int2Pair midpoint = Midpoint(finger1_, finger2_);
        return GestureOutput::Two(PointerEventOf(TouchAction::SecondaryPress, midpoint),
                                  PointerEventOf(TouchAction::SecondaryRelease, midpoint));
    }
    tapCandidate_ = false;
    tapExpired_ = false;
    return GestureOutput::Empty;
}

// Three fingers.

GestureOutput TouchGestureRecognizer::ThirdFingerDown(Int2Pair position) {
    if (!twoFingerMode_) return GestureOutput::Empty;
    finger3_ = position;
    const int32_t oldState = twoFingerState_;
    twoFingerMode_ = false;
    tapCandidate_ = false;
    threeFingerMode_ = true;
    tapExpired_ = false;
    ResetTwoFingerState();
    const Int2Pair centroid = Centroid3(finger1_, finger2_, finger3_);
    const Int2Pair oldCentre = lastPanCentre_;
    lastPanCentre_ = centroid;
    // The centre jumps from the midpoint of two fingers to the centroid of three. Ending the old
    // pan at its own centre and starting another keeps that jump from being reported as motion. An
    // undecided gesture or a pinch has no pan to end.
    if (oldState == StatePan)
        return GestureOutput::Two(PointerEventOf(TouchAction::PanEnd, oldCentre),
                                  PointerEventOf(TouchAction::PanStart, centroid));
    return GestureOutput::One(PointerEventOf(TouchAction::PanStart, centroid));
}

GestureOutput TouchGestureRecognizer::ThreeFingerMoveFirst(Int2Pair position) {
    if (!threeFingerMode_) return GestureOutput::Empty;
    finger1_ = position;
    return ThreeFingerMoved();
}

GestureOutput TouchGestureRecognizer::ThreeFingerMoveSecond(Int2Pair position) {
    if (!threeFingerMode_) return GestureOutput::Empty;
    finger2_ = position;
    return ThreeFingerMoved();
}

GestureOutput TouchGestureRecognizer::ThreeFingerMoveThird(Int2Pair position) {
    if (!threeFingerMode_) return GestureOutput::Empty;
    finger3_ = position;
    return ThreeFingerMoved();
}

// Each delta runs from the last reported centroid, which the pan start set first, so the deltas
// add up to the whole movement.
GestureOutput TouchGestureRecognizer::ThreeFingerMoved() {
    // Reported even when the centroid stays: three fingers always pan.
    const Int2Pair centroid = Centroid3(finger1_, finger2_, finger3_);
    const GestureOutput output =
        GestureOutput::One(PointerEventOf(TouchAction::PanMove, centroid, centroid - lastPanCentre_));
    lastPanCentre_ = centroid;
    return output;
}

GestureOutput TouchGestureRecognizer::ThreeFingerUp() {
    if (!threeFingerMode_) return GestureOutput::Empty;
    threeFingerMode_ = false;
    fingerDown_ = false;
    return GestureOutput::One(PointerEventOf(TouchAction::PanEnd, lastPanCentre_));
}

// Time and cancellation.

GestureOutput TouchGestureRecognizer::Tick(uint64_t time) {
    if (fingerDown_) {
        // Only marks the press; the secondary click is sent when the finger lifts, and a drag
        // begun before then clears the mark.
        if (!dragging_ && !longPress_ && HasElapsed(time, oneFingerDownTime_, LongPressMs)) longPress_ = true;
        return GestureOutput::Empty;
    }
    if (!twoFingerMode_) return GestureOutput::Empty;
    if (!tapExpired_ && HasElapsed(time, twoFingerStartTime_, TwoFingerTapMs)) {
        tapCandidate_ = false;
        tapExpired_ = true;
    }
    // Evaluated again without new movement, since a pinch led by one finger may have only been
    // waiting for time to pass.
    if (twoFingerState_ == StateUndecided) return UpdateTwoFingers(time, false, false);
    if (twoFingerState_ == StatePinch) return PinchUpdate(Midpoint(finger1_, finger2_), time, false, false);
    return GestureOutput::Empty;
}

// Sends a closing event only where an opening one went out: a pan ends at its last centre and a
// primary drag is cancelled at the finger's last position. A pending tap, long press or pinch is
// dropped silently.
GestureOutput TouchGestureRecognizer::Cancel() {
    if (threeFingerMode_) {
        threeFingerMode_ = false;
        fingerDown_ = dragging_ = longPress_ = false;
        twoFingerMode_ = tapCandidate_ = tapExpired_ = false;
        ResetTwoFingerState();
        return GestureOutput::One(PointerEventOf(TouchAction::PanEnd, lastPanCentre_));
    }
    if (twoFingerMode_) {
        const int32_t oldState = twoFingerState_;
        fingerDown_ = dragging_ = longPress_ = false;
        twoFingerMode_ = tapCandidate_ = tapExpired_ = false;
        ResetTwoFingerState();
        return oldState == StatePan ? GestureOutput::One(PointerEventOf(TouchAction::PanEnd, lastPanCentre_))
                                    : GestureOutput::Empty;
    }
    if (fingerDown_) {
        fingerDown_ = false;
        longPress_ = false;
        if (dragging_) {
            dragging_ = false;
            return GestureOutput::One(PointerEventOf(TouchAction::PrimaryCancel, finger1_));
        }
    }
    return GestureOutput::Empty;
}

} // namespace Veltor
