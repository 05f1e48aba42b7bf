#pragma once

// An uncompressed true-colour TGA image decoded into one of the engine's
// colour pixel types: 24-bit pixels as type 2, 32-bit pixels as type 1,
// stored blue, green, red (and alpha), rows top-down and each row left to
// right whatever corner the file's pixel origin names.

#include <cstdint>
#include <vector>

namespace Veltor {
class ImageDecodeLimits;
class Stream;
} // namespace Veltor

namespace Veltor::Common {

class TgaImage {
public:
    // Decodes the image that starts at the stream's position. InvalidDataError
    // for a pixel depth other than 24 or 32, a size beyond the limits, or
    // data the decoder cannot read (the message says why).
    static TgaImage Decode(Stream& stream, const ImageDecodeLimits& limits);

    int32_t Width() const noexcept { return width_; }
    int32_t Height() const noexcept { return height_; }
    int32_t PixelType() const noexcept { return pixelType_; }
    std::vector<uint8_t>& Data() noexcept { return data_; }
    const std::vector<uint8_t>& Data() const noexcept { return data_; }

private:
    TgaImage() = default;

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t pixelType_ = 2;
    std::vector<uint8_t> data_;
};

} // namespace Veltor::Common
