#pragma once

// Turns one, two and three fingers into pointer input for the user
// interface. Every operation answers up to three synthetic pointer events.
//
// One finger: a tap is a primary click where the finger lifts; moving more
// than 8 pixels from the touch point starts a primary drag; a finger held
// still until a Tick 450 ms or more after it landed makes the lift a
// secondary click.
// Two fingers: moving both the same way pans (start, motion, end); changing
// their distance zooms, one step per 12 pixels or more of distance change;
// lifting them within 450 ms, neither having moved more than 8 pixels, is a
// secondary click at their midpoint.
// Three fingers: an immediate pan at their centroid.
//
// The modes are exclusive: idle, one finger, two fingers, three fingers.
// An operation whose mode is not active answers Empty and changes nothing
// (FirstFingerDown starts from any state). Positions are window pixels,
// times milliseconds of one steady clock. One thread drives a recogniser.

#include "Veltor.Game/Input/GestureOutput.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>

namespace Veltor {

class TouchGestureRecognizer {
public:
    // A finger has moved once it is more than this far from where it started.
    static constexpr int64_t MovedSquared = 64;
    static constexpr uint64_t LongPressMs = 450;
    static constexpr uint64_t TwoFingerTapMs = 450;
    // A pinch led by one finger waits this long for the other.
    static constexpr uint64_t PinchSettleMs = 32;
    static constexpr double ZoomStepPixels = 12.0;
    static constexpr double PanCentreMoveMin = 8.0;
    // How much more the centre must move than the distance changes for a pan
    // (and the distance than the centre for a pinch).
    static constexpr double DominanceFactor = 1.6;
    // The squared cosine above which two movements count as one direction:
    // 0.7 * 0.7 in doubles, 0.48999999999999994.
    static constexpr double SameDirectionCosSquared = 0.7 * 0.7;

    // A normalised 0..1 finger position to window pixels: each product in
    // single precision, truncated toward zero (NaN to 0) and held to
    // 0..size - 1. ArgumentError for a size component below 1.
    static Int2Pair NormalizedToPixel(Int2Pair size, float nx, float ny);

    GestureOutput FirstFingerDown(Int2Pair position, uint64_t time);
    GestureOutput FirstFingerDown(Int2Pair position) { return FirstFingerDown(position, 0); }
    GestureOutput FirstFingerMove(Int2Pair position);
    GestureOutput FirstFingerUp(Int2Pair position);

    GestureOutput SecondFingerDown(Int2Pair position, uint64_t time);
    GestureOutput SecondFingerDown(Int2Pair position) { return SecondFingerDown(position, oneFingerDownTime_); }
    GestureOutput TwoFingerMoveFirst(Int2Pair position, uint64_t time);
    GestureOutput TwoFingerMoveFirst(Int2Pair position) { return TwoFingerMoveFirst(position, twoFingerStartTime_); }
    GestureOutput TwoFingerMoveSecond(Int2Pair position, uint64_t time);
    GestureOutput TwoFingerMoveSecond(Int2Pair position) { return TwoFingerMoveSecond(position, twoFingerStartTime_); }
    GestureOutput TwoFingerUp();

    GestureOutput ThirdFingerDown(Int2Pair position);
    GestureOutput ThreeFingerMoveFirst(Int2Pair position);
    GestureOutput ThreeFingerMoveSecond(Int2Pair position);
    GestureOutput ThreeFingerMoveThird(Int2Pair position);
    GestureOutput ThreeFingerUp();

    // Called regularly while fingers are down: decides the long press and
    // the end of the two-finger tap, and lets a waiting pinch go on.
    GestureOutput Tick(uint64_t time);
    // Abandons whatever gesture is in progress.
    GestureOutput Cancel();

    // ((a + b) / 2) per component, 32-bit sums, truncated toward zero.
    static Int2Pair Midpoint(Int2Pair a, Int2Pair b);
    static Int2Pair Centroid3(Int2Pair a, Int2Pair b, Int2Pair c);
    static double Distance(Int2Pair a, Int2Pair b);
    // X * X + Y * Y in 64 bits; unsigned, since (-2^31)^2 * 2 needs the top bit.
    static uint64_t LengthSquared(Int2Pair v);
    static bool HasElapsed(uint64_t now, uint64_t since, uint64_t threshold);
    // Both moved more than 8 pixels, their dot product is positive and the
    // angle between them is within about 45 degrees.
    static bool SameDirection(Int2Pair d1, Int2Pair d2, uint64_t len1Squared, uint64_t len2Squared);

    bool FingerDown() const { return fingerDown_; }
    bool Dragging() const { return dragging_; }
    bool LongPress() const { return longPress_; }
    bool TwoFingerMode() const { return twoFingerMode_; }
    bool ThreeFingerMode() const { return threeFingerMode_; }
    bool TapCandidate() const { return tapCandidate_; }
    // 0 idle, 1 undecided, 2 pan, 3 pinch.
    int32_t TwoFingerState() const { return twoFingerState_; }

private:
    static constexpr int32_t StateIdle = 0;
    static constexpr int32_t StateUndecided = 1;
    static constexpr int32_t StatePan = 2;
    static constexpr int32_t StatePinch = 3;

    GestureOutput UpdateTwoFingers(uint64_t time, bool changed1, bool changed2);
    GestureOutput PinchStep(Int2Pair centre);
    GestureOutput PinchUpdate(Int2Pair centre, uint64_t time, bool changed1, bool changed2);
    void RebasePinch();
    void ResetTwoFingerState();
    GestureOutput ThreeFingerMoved();

    bool fingerDown_ = false;
    bool dragging_ = false;
    bool longPress_ = false;
    bool twoFingerMode_ = false;
    bool tapCandidate_ = false;
    bool tapExpired_ = false;
    int32_t twoFingerState_ = StateIdle;
    bool finger1Moved_ = false;
    bool finger2Moved_ = false;
    bool asymmetrySeen_ = false;
    bool phaseFinger1Moved_ = false;
    bool phaseFinger2Moved_ = false;
    bool phaseStarted_ = false;
    bool threeFingerMode_ = false;
    Int2Pair oneFingerStart_;
    Int2Pair finger1_;
    Int2Pair finger2_;
    Int2Pair finger1Start_;
    Int2Pair finger2Start_;
    Int2Pair pinchReference1_;
    Int2Pair pinchReference2_;
    Int2Pair finger3_;
    Int2Pair lastPanCentre_;
    double lastZoomDistance_ = 0.0;
    uint64_t oneFingerDownTime_ = 0;
    uint64_t twoFingerStartTime_ = 0;
    uint64_t asymmetryTime_ = 0;
    uint64_t pinchPhaseTime_ = 0;
};

} // namespace Veltor
