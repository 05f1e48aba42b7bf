#pragma once

// A square region cut out of a screen capture, so that the pictures before
// and after a detonation can be compared around the target.

#include "Veltor.Game/Primitives/IntRect.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Veltor::Yarv2 {

class ImageSample {
public:
    ImageSample(int32_t sourceWidth, int32_t sourceHeight, int32_t bytesPerPixel, IntRect region,
                std::vector<uint8_t> pixels)
        : sourceWidth_(sourceWidth), sourceHeight_(sourceHeight), bytesPerPixel_(bytesPerPixel), region_(region),
          pixels_(std::move(pixels)) {}

    int32_t SourceWidth() const noexcept { return sourceWidth_; }
    int32_t SourceHeight() const noexcept { return sourceHeight_; }
    int32_t BytesPerPixel() const noexcept { return bytesPerPixel_; }
    const IntRect& Region() const noexcept { return region_; }
    // The region's pixels row by row, top row first, without gaps.
    const std::vector<uint8_t>& Pixels() const noexcept { return pixels_; }

    // Decodes the capture file's bytes (PNG) and cuts the square of the
    // given edge centred on the point, pushed back inside the capture near
    // its right and bottom borders, so it keeps its full edge whenever the
    // capture is large enough. InvalidDataError for no bytes, a capture of
    // another size than expected, an edge below 1 or a region that comes out
    // empty; the decoder's FormatError for bytes that are no image or that
    // would inflate beyond the expected screen's pixels. However flat the
    // view, no compression ratio is refused: the screen bounds the size.
    static ImageSample Cut(std::span<const uint8_t> bytes, int32_t expectedWidth, int32_t expectedHeight,
                           int32_t pointX, int32_t pointY, int32_t edge);
    // The pixels that differ in any byte between two samples of the same
    // shape (their positions may differ); InvalidDataError otherwise.
    static int32_t CountChanged(const ImageSample* a, const ImageSample* b);

private:
    int32_t sourceWidth_;
    int32_t sourceHeight_;
    int32_t bytesPerPixel_;
    IntRect region_;
    std::vector<uint8_t> pixels_;
};

} // namespace Veltor::Yarv2
