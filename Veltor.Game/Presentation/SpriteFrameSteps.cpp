/*
 * Moves an animation's frame counter by one step, in one of three ways: up to the end and then
 * stop, to whatever a source returns, or either way with wrapping. The step objects hold no frame
 * state; counter and length belong to the animation handed in.
 */
#include "Veltor.Game/Presentation/SpriteFrameSteps.h"

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

void PlayOnceStep::operator()(SpriteAnimation& animation) const {
    animation.SetFrameCounter(animation.FrameCounter() + 1);
    int32_t length = animation.SequenceLength();
    if (animation.FrameCounter() < length) return;
    // With 4 frames, the step from 3 to 4 lands here and restores 3, so the last frame has had its
    // frame time before the notification.
    animation.SetFrameCounter(length - 1);
    // Removing the step may release this object: keep the notification.
    std::function<void()> notification = notification_;
    // Cleared before the notification, so that a step installed by the callback is not removed
    // again.
    animation.ClearFrameStep();
    if (notification) notification();
}

FrameFromSourceStep::FrameFromSourceStep(std::function<int32_t()> source) : source_(std::move(source)) {
    if (!source_) throw ArgumentNullError("source");
}

void FrameFromSourceStep::operator()(SpriteAnimation& animation) const { animation.SetFrameCounter(source_()); }

DirectedStep::DirectedStep(std::function<int32_t()> direction) : direction_(std::move(direction)) {
    if (!direction_) throw ArgumentNullError("direction");
}

void DirectedStep::operator()(SpriteAnimation& animation) const {
    int32_t direction = direction_();
    if (direction > 0) {
        animation.SetFrameCounter(animation.FrameCounter() + 1);
        if (animation.FrameCounter() >= animation.SequenceLength()) animation.SetFrameCounter(0);
    } else if (direction < 0) {
        animation.SetFrameCounter(animation.FrameCounter() - 1);
        // From frame 0 of 6, a step back shows frame 5.
        if (animation.FrameCounter() < 0) animation.SetFrameCounter(animation.SequenceLength() - 1);
    }
}

} // namespace Veltor
