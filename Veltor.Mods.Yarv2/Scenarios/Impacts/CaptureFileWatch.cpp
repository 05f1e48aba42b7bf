/*
 * Counts consecutive accepted readings that found the same file size.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/CaptureFileWatch.h"

namespace Veltor::Yarv2 {

bool CaptureFileWatch::Update(int32_t frame, int64_t size, bool readable) noexcept {
    if (frame <= firstUsableFrame_ || frame == lastFrameSeen_) return false;
    lastFrameSeen_ = frame;
    if (!readable || size <= 0) {
        stableCount_ = 0;
        lastSize_ = -1;
        return false;
    }
    // Sizes 500, 800, 800 give counts 1, 1, 2, and only the last returns true.
    stableCount_ = size == lastSize_ ? stableCount_ + 1 : 1;
    lastSize_ = size;
    return stableCount_ > 1;
}

} // namespace Veltor::Yarv2
