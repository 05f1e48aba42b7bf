#pragma once

// A DDS image decoded into one of the engine's colour pixel types: the top
// surface only (further mip levels, cube faces and volume slices are not
// read). Uncompressed 24-bit colour comes out as type 2 and 32-bit colour as
// type 1, each channel taken by the header's bit masks; the BC1, BC2 and
// BC3 block formats (DXT1, DXT3, DXT5) are expanded to type 1. Pixels are
// stored blue, green, red (and alpha), rows top-down.

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {
class ImageDecodeLimits;
class Stream;
} // namespace Veltor

namespace Veltor::Common {

class DdsImage {
public:
    static constexpr uint32_t Magic = 0x20534444; // "DDS " in file order

    // Decodes the image that starts at the stream's position; the stream is
    // left after the pixels read. InvalidDataError for a header that is not
    // a DDS header, a size beyond the limits, or a pixel format this decoder
    // does not expand (the message names it); the stream's EndOfStreamError
    // for truncated data.
    static DdsImage Decode(Stream& stream, const ImageDecodeLimits& limits);

    int32_t Width() const noexcept { return width_; }
    int32_t Height() const noexcept { return height_; }
    // 1 (four bytes a pixel) or 2 (three).
    int32_t PixelType() const noexcept { return pixelType_; }
    // The name of the file's pixel format, as errors give it.
    const std::string& FormatName() const noexcept { return formatName_; }
    std::vector<uint8_t>& Data() noexcept { return data_; }
    const std::vector<uint8_t>& Data() const noexcept { return data_; }

private:
    DdsImage() = default;

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t pixelType_ = 1;
    std::string formatName_;
    std::vector<uint8_t> data_;
};

} // namespace Veltor::Common
