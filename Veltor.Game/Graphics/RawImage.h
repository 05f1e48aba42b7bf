#pragma once

// The engine's in-memory bitmap: width, height, a pixel format, the pixel
// bytes row by row (top row first, no padding), a palette for indexed images
// and text metadata. It is read from PNG files under decode limits and
// written to PNG; it holds no GPU resources.
//
// Blue-first input (Bgra32, Bgr24) is converted to red-first order when the
// image is built; Format() still reports the format it was built with.

#include "Veltor.Game/Graphics/RawImageFormat.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Veltor {

class ImageDecodeLimits;
class Stream;

namespace Png {
struct DecodedPng;
}

class RawImage {
public:
    // Keyword to text; PNG text chunks, written and read in this order.
    using TextMetadata = OrderedMap<std::string, std::string>;

    // Builds an image from pixel bytes, keeping the given array (converted in
    // place for Bgra32 and Bgr24). FormatError for a width or height below 1,
    // a data length other than width x height x bytes per pixel (an overflow
    // of that product is a FormatError whose nested error is the
    // OverflowError) and, for Indexed8, an empty palette or one of more than
    // 256 entries; InvalidOperationError for a format outside the enumeration.
    // Formats other than Indexed8 ignore the palette.
    RawImage(std::vector<uint8_t> data, RawImageFormat format, int32_t width, int32_t height,
             std::vector<ArgbColor> palette = {}, TextMetadata metadata = {});

    // Reads a PNG image from the stream's position; the stream must be able to
    // read and seek (ArgumentError "stream" otherwise). Every malformed or
    // over-limit file is a FormatError; some size overflows are OverflowError.
    // The stream stays open, positioned after the end chunk (or wherever
    // reading stopped).
    RawImage(Stream& stream, const ImageDecodeLimits& limits);
    // The same under ImageDecodeLimits::Default().
    explicit RawImage(Stream& stream);

    RawImage(RawImage&&) noexcept = default;
    RawImage& operator=(RawImage&&) noexcept = default;
    RawImage(const RawImage&) = default;
    RawImage& operator=(const RawImage&) = default;
    ~RawImage() = default;

    // True when the next eight bytes are the PNG signature. Streams that
    // cannot read or seek give false. The position is restored in every case.
    static bool IsPng(Stream& stream);

    int32_t Width() const noexcept { return width_; }
    int32_t Height() const noexcept { return height_; }
    RawImageFormat Format() const noexcept { return format_; }
    // 1 for Indexed8, 3 for Rgb24 and Bgr24, 4 for the others.
    int32_t BytesPerPixel() const noexcept { return RawImageBytesPerPixel(format_); }

    // Empty when the image has none.
    const std::vector<ArgbColor>& Palette() const noexcept { return palette_; }
    std::span<const uint8_t> Data() const noexcept { return data_; }
    std::span<uint8_t> Data() noexcept { return data_; }
    const TextMetadata& Metadata() const noexcept { return metadata_; }
    TextMetadata& Metadata() noexcept { return metadata_; }

    // The complete PNG file: bit depth 8, no filtering or interlacing, one
    // image data chunk. FormatError for a metadata keyword that PNG cannot
    // hold (empty, above 79 bytes or containing a zero byte).
    std::vector<uint8_t> EncodePng() const;
    // Writes EncodePng() as the whole content of the file, creating or
    // replacing it through a temporary file (see WriteFileAtomically);
    // IoError when it cannot be written, and the old file stays as it was.
    void Save(const std::filesystem::path& path) const;

private:
    explicit RawImage(Png::DecodedPng&& decoded);

    std::vector<ArgbColor> palette_;
    std::vector<uint8_t> data_;
    TextMetadata metadata_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    RawImageFormat format_ = RawImageFormat::Rgba32;
};

} // namespace Veltor
