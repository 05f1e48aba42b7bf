/*
 * Decodes a screen capture, cuts a region around a point, and counts the pixels that differ
 * between two such cuts. Cut checks its input in stages: the arguments first, then the decoder's
 * limits, then the decoded size and data length, so the row copies at the end can rely on them.
 * CountChanged works only on finished samples and compares their packed pixels.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ImageSample.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Veltor::Yarv2 {

namespace {

// Captures are 8-bit RGB or RGBA.
constexpr int64_t MaxCaptureBytesPerPixel = 4;

} // namespace

ImageSample ImageSample::Cut(std::span<const uint8_t> bytes, int32_t expectedWidth, int32_t expectedHeight,
                             int32_t pointX, int32_t pointY, int32_t edge) {
    if (bytes.empty()) throw InvalidDataError("The capture file is empty.");
    if (expectedWidth < 1 || expectedHeight < 1)
        throw InvalidDataError(
            fmt::format("A capture of a {} x {} screen cannot be sampled.", expectedWidth, expectedHeight));
    // A capture compresses as well as the view is flat (a calm map view
    // passes any ratio a bomb check would set), so the screen bounds what it
    // may inflate to instead of the ratio.
    const ImageDecodeLimits& defaults = *ImageDecodeLimits::Default();
    // A side past the decoder's largest is refused by the decoder anyway;
    // bounded first, the product cannot overflow.
    const int64_t screenBytes = int64_t{std::min(expectedWidth, defaults.MaxDimension())} *
                                int64_t{std::min(expectedHeight, defaults.MaxDimension())} * MaxCaptureBytesPerPixel;
    // For a 1920 x 1080 screen the bound is 1920 * 1080 * 4 = 8294400 bytes, unless a default
    // limit is lower. The last argument is the compression ratio, set so high that it does not
    // decide.
    const ImageDecodeLimits limits(defaults.MaxDimension(), defaults.MaxPixels(),
                                   std::min(defaults.MaxDecodedBytes(), screenBytes), defaults.MaxChunks(),
                                   defaults.MaxCompressedBytes(), std::numeric_limits<int32_t>::max());
    // The stream gets its own copy because the span does not own its bytes.
    MemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()), false);
    const RawImage image(stream, limits);
    const int32_t width = image.Width();
    const int32_t height = image.Height();
    if (width != expectedWidth || height != expectedHeight)
        throw InvalidDataError(fmt::format("The capture is {} x {} pixels, but {} x {} were expected.", width, height,
                                           expectedWidth, expectedHeight));
    const int32_t bytesPerPixel = image.BytesPerPixel();
    const std::span<const uint8_t> data = image.Data();
    // The length must match exactly, since the copy loop computes offsets from width and
    // bytesPerPixel without further checks.
    if (edge < 1 || bytesPerPixel < 1 ||
        data.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                           static_cast<std::size_t>(bytesPerPixel))
        throw InvalidDataError("The capture cannot be sampled: its pixel data or the sample edge is unusable.");

    // In 64 bits: a point far outside the capture must not wrap around.
    const int64_t half = edge / 2;
    // An edge of 64 at pointX 1910 in a 1920 wide capture gives left0 1878, right 1920 and left
    // 1856, so the square slides left and stays 64 wide. At pointX 10, left0 is held at 0 and
    // right becomes 64.
    const int64_t left0 = std::max<int64_t>(0, int64_t{pointX} - half);
    const int64_t top0 = std::max<int64_t>(0, int64_t{pointY} - half);
    const int64_t right = std::min<int64_t>(width, left0 + edge);
    const int64_t bottom = std::min<int64_t>(height, top0 + edge);
    // In a capture narrower than the edge this stays at 0 and the region is the full width, so the
    // result may not be square.
    const int64_t left = std::max<int64_t>(0, right - edge);
    const int64_t top = std::max<int64_t>(0, bottom - edge);
    if (right - left < 1 || bottom - top < 1) throw InvalidDataError("The sample region lies outside the capture.");
    // Narrowing back to 32 bits loses nothing, as the edges now lie between 0 and the capture's
    // width or height.
    const IntRect region = IntRect::FromEdges(static_cast<int32_t>(left), static_cast<int32_t>(top),
                                              static_cast<int32_t>(right), static_cast<int32_t>(bottom));

    const auto rowBytes = static_cast<std::size_t>(region.Width) * static_cast<std::size_t>(bytesPerPixel);
    std::vector<uint8_t> pixels(rowBytes * static_cast<std::size_t>(region.Height));
    for (int32_t row = 0; row < region.Height; ++row) {
        // Source rows are as wide as the capture, target rows only as wide as the region. With
        // width 100, 4 bytes per pixel and a region at (10,20), row 1 starts at (21 * 100 + 10) *
        // 4 = 8440.
        const std::size_t from = (static_cast<std::size_t>(region.Y + row) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(region.X)) *
                                 static_cast<std::size_t>(bytesPerPixel);
        std::memcpy(pixels.data() + static_cast<std::size_t>(row) * rowBytes, data.data() + from, rowBytes);
    }
    return ImageSample(width, height, bytesPerPixel, region, std::move(pixels));
}

// Null samples are refused like mismatched shapes. The test for at least 1 byte per pixel also
// keeps the loop's step from being 0, which would never end.
int32_t ImageSample::CountChanged(const ImageSample* a, const ImageSample* b) {
    if (a == nullptr || b == nullptr || a->BytesPerPixel() != b->BytesPerPixel() ||
        a->Region().Width != b->Region().Width || a->Region().Height != b->Region().Height ||
        a->Pixels().size() != b->Pixels().size() || a->BytesPerPixel() < 1)
        throw InvalidDataError("The two capture samples differ in shape and cannot be compared.");
    const auto step = static_cast<std::size_t>(a->BytesPerPixel());
    const std::vector<uint8_t>& first = a->Pixels();
    const std::vector<uint8_t>& second = b->Pixels();
    int32_t changed = 0;
    for (std::size_t at = 0; at < first.size(); at += step) {
        const std::size_t length = std::min(step, first.size() - at);
        // A pixel counts once however many of its bytes differ: (10,20,30) against (10,21,31) adds
        // 1.
        if (std::memcmp(first.data() + at, second.data() + at, length) != 0) ++changed;
    }
    return changed;
}

} // namespace Veltor::Yarv2
