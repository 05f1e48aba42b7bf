#pragma once

// A request of the sprite cache: which frames of a file a definition wants,
// where that definition was written (for messages), an optional change to
// each frame before it is packed and the pixel-copy option.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {

class ImageFrame;

// (frame, running number from 0, number of frames requested) -> the frame
// to pack. Frames of reservations that share one adjust object (and file,
// index and option) are packed once.
using SpriteFrameAdjust = std::function<std::shared_ptr<const ImageFrame>(
    const std::shared_ptr<const ImageFrame>& frame, int32_t runningNumber, int32_t requestedCount)>;

struct SpriteReservation {
    // None for every frame of the file.
    std::optional<std::vector<int32_t>> Frames;
    std::string Location;
    std::shared_ptr<const SpriteFrameAdjust> Adjust;
    // Non-zero: the pixels are premultiplied already.
    uint8_t Option = 0;
};

} // namespace Veltor
