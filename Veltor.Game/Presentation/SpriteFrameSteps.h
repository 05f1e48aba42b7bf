#pragma once

// The frame steps a sprite animation's play operations install. A step is
// handed the animation on each call rather than keeping it, so an animation
// may be copied or moved with its step. The sequence's length is asked at
// each call, after the frame was changed.

#include <cstdint>
#include <functional>

namespace Veltor {

class SpriteAnimation;

// The next frame; at the end the last frame stays, the step is removed and
// the notification (when there is one) runs once.
class PlayOnceStep {
public:
    explicit PlayOnceStep(std::function<void()> notification = {}) : notification_(std::move(notification)) {}
    void operator()(SpriteAnimation& animation) const;

private:
    std::function<void()> notification_;
};

// The frame the source gives.
class FrameFromSourceStep {
public:
    // ArgumentNullError for an empty source.
    explicit FrameFromSourceStep(std::function<int32_t()> source);
    void operator()(SpriteAnimation& animation) const;

private:
    std::function<int32_t()> source_;
};

// One frame forward (direction above 0) or back (below 0), wrapping at
// either end; nothing for 0.
class DirectedStep {
public:
    // ArgumentNullError for an empty direction source.
    explicit DirectedStep(std::function<int32_t()> direction);
    void operator()(SpriteAnimation& animation) const;

private:
    std::function<int32_t()> direction_;
};

} // namespace Veltor
