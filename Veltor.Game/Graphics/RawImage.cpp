/*
 * Builds bitmaps in memory from raw pixels or from a PNG stream, and hands encoding and decoding
 * to the Png functions. The public pixel constructor checks its arguments and brings blue-first
 * data into red-first order before storing it. The stream constructors delegate to a private one
 * that takes over the decoder's result. Saving encodes the whole image in memory first and then
 * replaces the file.
 */
#include "Veltor.Game/Graphics/RawImage.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Graphics/Png/PngReader.h"
#include "Veltor.Game/Graphics/Png/PngWriter.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

namespace Veltor {

namespace {

// Blue-first pixels to red-first, in place; alpha (if any) stays.
void SwapBlueAndRed(std::vector<uint8_t>& data, std::size_t bytesPerPixel) {
    // Steps pixel by pixel, exchanging the first and third bytes. The bound o + 2 keeps the third
    // byte inside the data and lets an empty vector pass untouched.
    for (std::size_t o = 0; o + 2 < data.size(); o += bytesPerPixel) std::swap(data[o], data[o + 2]);
}

} // namespace

RawImage::RawImage(std::vector<uint8_t> data, RawImageFormat format, int32_t width, int32_t height,
                   std::vector<ArgbColor> palette, TextMetadata metadata) {
    if (width < 1 || height < 1)
        throw FormatError(fmt::format("An image must be at least 1 x 1 pixels, not {} x {}.", width, height));
    const auto formatValue = static_cast<int32_t>(format);
    // Checked before RawImageBytesPerPixel is asked, so that the size arithmetic below rests on a
    // known format.
    if (formatValue < 0 || formatValue > 4)
        throw InvalidOperationError(fmt::format("Unknown raw image format {}.", formatValue));
    const int32_t bytesPerPixel = RawImageBytesPerPixel(format);
    int32_t expected = 0;
    try {
        // Either product can overflow: 30000 x 30000 still fits in an int32_t, but times 4 bytes
        // it does not. Both steps are checked, so the expected size is exact when compared with
        // the data.
        expected = CheckedMultiply(CheckedMultiply(width, height), bytesPerPixel);
    } catch (const OverflowError&) {
        std::throw_with_nested(
            FormatError(fmt::format("An image of {} x {} pixels of {} bytes is larger than the largest byte array.",
                                    width, height, bytesPerPixel)));
    }
    if (data.size() != static_cast<std::size_t>(expected))
        throw FormatError(fmt::format("An image of {} x {} pixels of {} bytes needs {} data bytes, not {}.", width,
                                      height, bytesPerPixel, expected, data.size()));
    if (format == RawImageFormat::Indexed8 && (palette.empty() || palette.size() > 256))
        throw FormatError(fmt::format("An indexed image needs a palette of 1 to 256 entries, not {}.", palette.size()));

    width_ = width;
    height_ = height;
    format_ = format;
    if (format == RawImageFormat::Bgra32 || format == RawImageFormat::Bgr24)
        SwapBlueAndRed(data, static_cast<std::size_t>(bytesPerPixel));
    data_ = std::move(data);
    // A palette given with another format is dropped here, whereas the decoding constructor keeps
    // whatever palette the file had.
    if (format == RawImageFormat::Indexed8) palette_ = std::move(palette);
    metadata_ = std::move(metadata);
}

// Moves the decoder's buffers in without copying pixels and without repeating the checks above, so
// DecodedPng must already be consistent.
RawImage::RawImage(Png::DecodedPng&& decoded)
    : palette_(std::move(decoded.Palette)), data_(std::move(decoded.Data)), metadata_(std::move(decoded.Metadata)),
      width_(decoded.Width), height_(decoded.Height), format_(decoded.Format) {}

RawImage::RawImage(Stream& stream, const ImageDecodeLimits& limits) : RawImage(Png::DecodePng(stream, limits)) {}

RawImage::RawImage(Stream& stream) : RawImage(stream, *ImageDecodeLimits::Default()) {}

bool RawImage::IsPng(Stream& stream) { return Png::StartsWithPngSignature(stream); }

std::vector<uint8_t> RawImage::EncodePng() const { return Png::EncodePng(*this); }

// EncodePng finishes before the write begins, so a keyword that PNG cannot hold throws while the
// existing file is still untouched.
void RawImage::Save(const std::filesystem::path& path) const {
    // Replaced in one step, so that a crash never leaves half an image.
    WriteFileAtomically(path, EncodePng());
}

} // namespace Veltor
