#include "Veltor.Game/Input/TouchGestureRecognizer.h"

namespace Veltor {

namespace {

bool FarApart(Int2Pair a, Int2Pair b, int32_t distance) {
    const int64_t dx = static_cast<int64_t>(a.X) - b.X;
    const int64_t dy = static_cast<int64_t>(a.Y) - b.Y;
    return dx * dx + dy * dy >= static_cast<int64_t>(distance) * distance;
}

} // namespace

TouchActionBatch TouchGestureRecognizer::FirstFingerDown(Int2Pair position, int64_t now) {
    *this = TouchGestureRecognizer{};
    start_ = last_ = fingers_[0] = position;
    downTime_ = lastTime_ = now;
    fingerCount_ = 1;
    return {};
}

TouchActionBatch TouchGestureRecognizer::SecondFingerDown(Int2Pair position, int64_t now) {
    TouchActionBatch batch;
    if (pressed_) batch.Add(TouchAction::Cancel, last_);
    pressed_ = false;
    fingers_[1] = position;
    fingerCount_ = 2;
    lastMidpoint_ = Midpoint();
    lastTime_ = now;
    return batch;
}

TouchActionBatch TouchGestureRecognizer::ThirdFingerDown(Int2Pair position) {
    fingers_[2] = position;
    fingerCount_ = 3;
    return {};
}

TouchActionBatch TouchGestureRecognizer::ThreeFingerMove(int32_t finger, Int2Pair position) {
    if (finger >= 1 && finger <= 3) fingers_[finger - 1] = position;
    return {};
}

TouchActionBatch TouchGestureRecognizer::TwoFingerMove(int32_t finger, Int2Pair position, int64_t now) {
    TouchActionBatch batch;
    if (finger < 1 || finger > 2 || fingerCount_ != 2) return batch;
    fingers_[finger - 1] = position;
    const Int2Pair midpoint = Midpoint();
    const Int2Pair delta = midpoint - lastMidpoint_;
    if (delta.Y != 0) {
        batch.Add(TouchAction::Scroll, midpoint, {0, delta.Y});
        lastMidpoint_ = midpoint;
    }
    lastTime_ = now;
    return batch;
}

TouchActionBatch TouchGestureRecognizer::OneFingerMove(Int2Pair position) {
    TouchActionBatch batch;
    if (fingerCount_ != 1) return batch;
    if (!pressed_) {
        if (!FarApart(position, start_, DragThreshold)) return batch;
        pressed_ = true;
        batch.Add(TouchAction::Press, start_);
    }
    batch.Add(TouchAction::Drag, position, position - last_);
    last_ = fingers_[0] = position;
    return batch;
}

TouchActionBatch TouchGestureRecognizer::ThreeFingerEnd() {
    fingerCount_ = 0;
    return {};
}

TouchActionBatch TouchGestureRecognizer::TwoFingerEnd() {
    fingerCount_ = 0;
    return {};
}

TouchActionBatch TouchGestureRecognizer::OneFingerUp(Int2Pair position) {
    TouchActionBatch batch;
    if (fingerCount_ != 1) return batch;
    // A lift without a drag is a tap where the finger left the screen.
    if (!pressed_) batch.Add(TouchAction::Press, position);
    batch.Add(TouchAction::Release, position);
    pressed_ = false;
    fingerCount_ = 0;
    return batch;
}

TouchActionBatch TouchGestureRecognizer::Update(int64_t now) {
    lastTime_ = now;
    return {};
}

TouchActionBatch TouchGestureRecognizer::Cancel() {
    TouchActionBatch batch;
    if (pressed_) batch.Add(TouchAction::Cancel, last_);
    *this = TouchGestureRecognizer{};
    return batch;
}

Int2Pair TouchGestureRecognizer::Midpoint() const {
    return {static_cast<int32_t>((static_cast<int64_t>(fingers_[0].X) + fingers_[1].X) / 2),
            static_cast<int32_t>((static_cast<int64_t>(fingers_[0].Y) + fingers_[1].Y) / 2)};
}

} // namespace Veltor
