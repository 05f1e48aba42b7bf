#pragma once

// Decides when a screen capture the engine is writing has stopped growing:
// fed one reading per frame, it says yes once two readings on different
// frames, both after the first usable frame, found the same positive size.

#include <cstdint>

namespace Veltor::Yarv2 {

class CaptureFileWatch {
public:
    explicit CaptureFileWatch(int32_t firstUsableFrame) : firstUsableFrame_(firstUsableFrame) {}

    int32_t FirstUsableFrame() const noexcept { return firstUsableFrame_; }
    int32_t LastFrameSeen() const noexcept { return lastFrameSeen_; }
    int64_t LastSize() const noexcept { return lastSize_; }
    int32_t StableCount() const noexcept { return stableCount_; }

    // Whether the file may be read now. Readings at or before the first
    // usable frame, and a second reading on one frame, change nothing; an
    // unreadable or empty file starts the count again.
    bool Update(int32_t frame, int64_t size, bool readable) noexcept;

private:
    int32_t firstUsableFrame_;
    int32_t lastFrameSeen_ = -1;
    int64_t lastSize_ = -1;
    int32_t stableCount_ = 0;
};

} // namespace Veltor::Yarv2
