/*
 * Turns a TGA image in a stream into pixels stored blue first. Decode reads the header itself, so
 * that depth, size limits and length are settled before stb_image allocates anything, then rewinds
 * and lets the decoder pull the same bytes through three callbacks. These share a StreamReader,
 * whose failed flag carries a stream error back to Decode. The result is checked against the
 * header, reordered and, where the descriptor asks for it, mirrored.
 */
#include "Veltor.Mods.Common/Loaders/TgaImage.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <utility>

// The decoder's implementation lives in this file alone, for TGA only and
// with internal linkage.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
// The settings are the decoder's alone: sources compiled after this one in
// a unity batch do not see them.
#undef STB_IMAGE_IMPLEMENTATION
#undef STB_IMAGE_STATIC
#undef STBI_ONLY_TGA
#undef STBI_NO_STDIO
#undef STBI_NO_LINEAR
#undef STBI_NO_HDR
#undef STBI_FAILURE_USERMSG

namespace Veltor::Common {

namespace {

constexpr std::size_t HeaderBytes = 18;
// Bit 4 of the image descriptor: the first pixel of a row is its right end.
// The decoder honours the vertical origin bit (5) but not this one.
constexpr uint8_t RightToLeftBit = 0x10;

struct StreamReader {
    Stream* stream;
    bool failed = false;
};

// Exceptions stop here, as unwinding through the decoder would skip the calls that free its
// buffers. A result of 0 looks like the end of the data to it, so only the flag tells a failed
// stream from a finished one.
int ReadCallback(void* user, char* data, int size) {
    auto& reader = *static_cast<StreamReader*>(user);
    try {
        return reader.stream->Read(std::span(reinterpret_cast<uint8_t*>(data), static_cast<std::size_t>(size)));
    } catch (...) {
        reader.failed = true;
        return 0;
    }
}

void SkipCallback(void* user, int count) {
    auto& reader = *static_cast<StreamReader*>(user);
    try {
        // The decoder's interface allows a negative count, which steps back.
        reader.stream->Seek(count, SeekOrigin::Current);
    } catch (...) {
        reader.failed = true;
    }
}

int EofCallback(void* user) {
    auto& reader = *static_cast<StreamReader*>(user);
    try {
        return reader.failed || reader.stream->Position() >= reader.stream->Length() ? 1 : 0;
    } catch (...) {
        return 1;
    }
}

// Reverses the pixel order of every row in place.
void MirrorRows(std::vector<uint8_t>& data, int32_t width, int32_t height, std::size_t channels) {
    const std::size_t row = static_cast<std::size_t>(width) * channels;
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        uint8_t* line = data.data() + y * row;
        // The ends swap towards the middle: at width 3 pixels 0 and 2 change places and pixel 1
        // stays. A width of 0 would wrap around in the subtraction; Decode has refused it by then.
        for (std::size_t left = 0, right = static_cast<std::size_t>(width) - 1; left < right; ++left, --right)
            std::swap_ranges(line + left * channels, line + (left + 1) * channels, line + right * channels);
    }
}

} // namespace

TgaImage TgaImage::Decode(Stream& stream, const ImageDecodeLimits& limits) {
    const int64_t start = stream.Position();
    std::array<uint8_t, HeaderBytes> header{};
    FillExactly(stream, header);
    stream.SetPosition(start);
    // Both are little-endian 16-bit values: bytes 0x40, 0x01 give 64 + 256 = 320.
    const int32_t width = header[12] | header[13] << 8, height = header[14] | header[15] << 8;
    const int32_t depth = header[16];
    if (depth != 24 && depth != 32)
        throw InvalidDataError(fmt::format("The TGA pixel depth {} is not supported (24 or 32 bits).", depth));
    // Each side can reach 65535, and the product of two such sides overflows 32 bits, hence the
    // 64-bit arithmetic.
    if (width == 0 || height == 0 || width > limits.MaxDimension() || height > limits.MaxDimension() ||
        static_cast<int64_t>(width) * height > limits.MaxPixels() ||
        static_cast<int64_t>(width) * height * (depth / 8) > limits.MaxDecodedBytes())
        throw InvalidDataError(fmt::format("The TGA image's size {}x{} is outside the limits.", width, height));

    // The decoder reads short data as zeros: a truncated file ends here.
    const int64_t needed =
        static_cast<int64_t>(HeaderBytes) + header[0] + static_cast<int64_t>(width) * height * (depth / 8);
    // A 2x2 image of 24 bits without an identifier needs 18 + 0 + 2 * 2 * 3 = 30 bytes counted
    // from start; more may follow.
    if (stream.Length() - start < needed) throw EndOfStreamError();

    StreamReader reader{&stream};
    const stbi_io_callbacks callbacks{ReadCallback, SkipCallback, EofCallback};
    int x = 0, y = 0, channels = 0;
    // Asking for 0 channels keeps the file's own count. The decoder allocated the pixels, so its
    // own function frees them, also when a check below throws.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_callbacks(&callbacks, &reader, &x, &y, &channels, 0), stbi_image_free);
    // Pixels can come back even after the stream failed, because missing data reads as zeros.
    if (pixels == nullptr || reader.failed)
        throw InvalidDataError(fmt::format("The TGA image could not be decoded: {}.",
                                           reader.failed ? "the stream failed" : stbi_failure_reason()));
    if (x != width || y != height || channels != depth / 8)
        throw InvalidDataError("The TGA image decoded to another size than its header gives.");

    TgaImage image;
    image.width_ = width;
    image.height_ = height;
    image.pixelType_ = channels == 4 ? 1 : 2;
    const std::size_t count = static_cast<std::size_t>(width) * height * channels;
    image.data_.assign(pixels.get(), pixels.get() + count);
    // The decoder delivers red first; swapping bytes 0 and 2 of each pixel leaves green and alpha
    // in place.
    for (std::size_t i = 0; i < count; i += channels) std::swap(image.data_[i], image.data_[i + 2]);
    if ((header[17] & RightToLeftBit) != 0) MirrorRows(image.data_, width, height, static_cast<std::size_t>(channels));
    return image;
}

} // namespace Veltor::Common
