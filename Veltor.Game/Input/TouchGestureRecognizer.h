#pragma once

// Turns up to three fingers into pointer-like actions. One finger is the
// left button: a finger that moves at least DragThreshold units presses and
// drags, a finger lifted before that taps (press and release at the lift).
// A second finger ends any press with a cancel and makes the two a scroll
// gesture: the movement of their midpoint is scrolled. Three fingers are
// tracked and produce nothing. Times are milliseconds of any steady clock.

#include "Veltor.Game/Input/TouchActionBatch.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>

namespace Veltor {

class TouchGestureRecognizer {
public:
    static constexpr int32_t DragThreshold = 4;

    TouchActionBatch FirstFingerDown(Int2Pair position, int64_t now);
    TouchActionBatch SecondFingerDown(Int2Pair position, int64_t now);
    TouchActionBatch ThirdFingerDown(Int2Pair position);
    // finger is 1, 2 or 3.
    TouchActionBatch ThreeFingerMove(int32_t finger, Int2Pair position);
    // finger is 1 or 2.
    TouchActionBatch TwoFingerMove(int32_t finger, Int2Pair position, int64_t now);
    TouchActionBatch OneFingerMove(Int2Pair position);
    TouchActionBatch ThreeFingerEnd();
    TouchActionBatch TwoFingerEnd();
    TouchActionBatch OneFingerUp(Int2Pair position);
    TouchActionBatch Update(int64_t now);
    TouchActionBatch Cancel();

    bool IsPressed() const { return pressed_; }

private:
    Int2Pair Midpoint() const;

    Int2Pair start_;
    Int2Pair last_;
    Int2Pair fingers_[3];
    Int2Pair lastMidpoint_;
    int64_t downTime_ = 0;
    int64_t lastTime_ = 0;
    int32_t fingerCount_ = 0;
    bool pressed_ = false;
};

} // namespace Veltor
