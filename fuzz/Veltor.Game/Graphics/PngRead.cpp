// Arbitrary bytes into the PNG reader, twice: as they are, and with every
// chunk's CRC and the image data's zlib header and Adler-32 checksum
// repaired, so that mutations get past the checksums to the row filters and
// the pixel depths. Only the documented errors may come out (FormatError,
// and OverflowError for some sizes), and whatever it accepts must be a
// consistent image that encodes and reads back to the same pixels.

#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "FuzzSupport.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using Veltor::Fuzzing::Check;

// Every malformed or over-limit file is a FormatError, some size overflows
// an OverflowError.
using PngErrors = Veltor::Fuzzing::ErrorKinds<Veltor::FormatError, Veltor::OverflowError>;

// Image data inflated at most while repairing; more is left unrepaired.
constexpr std::size_t RepairInflateCap = 16u << 20;

uint32_t BigEndian(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void PutBigEndian(uint8_t* p, uint32_t value) {
    p[0] = static_cast<uint8_t>(value >> 24);
    p[1] = static_cast<uint8_t>(value >> 16);
    p[2] = static_cast<uint8_t>(value >> 8);
    p[3] = static_cast<uint8_t>(value);
}

struct Chunk {
    std::size_t start; // of the length field
    uint32_t length;
};

// The whole chunks after the signature, in order.
std::vector<Chunk> Chunks(const std::vector<uint8_t>& png) {
    std::vector<Chunk> chunks;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const uint32_t length = BigEndian(&png[at]);
        if (length > png.size() - at - 12) break;
        chunks.push_back({at, length});
        at += 12 + std::size_t{length};
    }
    return chunks;
}

bool IsImageData(const std::vector<uint8_t>& png, const Chunk& chunk) {
    return std::equal(png.begin() + static_cast<std::ptrdiff_t>(chunk.start + 4),
                      png.begin() + static_cast<std::ptrdiff_t>(chunk.start + 8), "IDAT");
}

// Gives the zlib stream of the image data a valid header check and the
// Adler-32 of what its deflate data inflates to (when the stream ends
// within the data and the checksum's bytes are there).
void RepairZlib(std::vector<uint8_t>& stream) {
    if (stream.size() < 2) return;
    stream[1] = static_cast<uint8_t>(stream[1] & 0xE0);
    stream[1] = static_cast<uint8_t>(stream[1] + (31 - (stream[0] * 256u + stream[1]) % 31) % 31);
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return;
    std::vector<uint8_t> out(64 * 1024);
    uLong adler = adler32(0, nullptr, 0);
    std::size_t total = 0;
    z.next_in = stream.data() + 2;
    z.avail_in = static_cast<uInt>(stream.size() - 2);
    int result = Z_OK;
    while (result == Z_OK && total < RepairInflateCap) {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        result = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = out.size() - z.avail_out;
        adler = adler32(adler, out.data(), static_cast<uInt>(produced));
        total += produced;
        if (result == Z_OK && produced == 0 && z.avail_in == 0) break;
    }
    const std::size_t end = stream.size() - z.avail_in;
    inflateEnd(&z);
    if (result == Z_STREAM_END && end + 4 <= stream.size()) PutBigEndian(&stream[end], static_cast<uint32_t>(adler));
}

// The bytes with the image data's checksums and every chunk's CRC made
// right; the same bytes when they are no PNG signature and chunks.
std::vector<uint8_t> RepairChecksums(std::vector<uint8_t> png) {
    const std::vector<Chunk> chunks = Chunks(png);
    std::vector<uint8_t> imageData;
    for (const Chunk& chunk : chunks)
        if (IsImageData(png, chunk))
            imageData.insert(imageData.end(), png.begin() + static_cast<std::ptrdiff_t>(chunk.start + 8),
                             png.begin() + static_cast<std::ptrdiff_t>(chunk.start + 8 + chunk.length));
    RepairZlib(imageData);
    std::size_t taken = 0;
    for (const Chunk& chunk : chunks) {
        if (IsImageData(png, chunk)) {
            std::copy_n(imageData.begin() + static_cast<std::ptrdiff_t>(taken), chunk.length,
                        png.begin() + static_cast<std::ptrdiff_t>(chunk.start + 8));
            taken += chunk.length;
        }
        const uLong crc = crc32(0, &png[chunk.start + 4], 4 + chunk.length);
        PutBigEndian(&png[chunk.start + 8 + chunk.length], static_cast<uint32_t>(crc));
    }
    return png;
}

bool SamePixels(const Veltor::RawImage& a, const Veltor::RawImage& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && a.Format() == b.Format() &&
           std::equal(a.Data().begin(), a.Data().end(), b.Data().begin(), b.Data().end());
}

void Decode(const std::vector<uint8_t>& bytes) {
    Veltor::MemoryStream stream(bytes, false);
    const bool signature = Veltor::RawImage::IsPng(stream);
    Check(stream.Position() == 0);
    std::optional<Veltor::RawImage> read;
    if (!Veltor::Fuzzing::Attempt<PngErrors>([&] { read.emplace(stream); })) return;
    const Veltor::RawImage& image = *read;
    Check(signature);
    const auto expected = static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height()) *
                          static_cast<std::size_t>(image.BytesPerPixel());
    Check(image.Data().size() == expected);
    if (image.Format() == Veltor::RawImageFormat::Indexed8) {
        Check(!image.Palette().empty() && image.Palette().size() <= 256);
        for (uint8_t index : image.Data()) Check(index < image.Palette().size());
    }

    Veltor::MemoryStream again(image.EncodePng(), false);
    const Veltor::RawImage decoded(again);
    Check(SamePixels(image, decoded));
    Check(decoded.Metadata().Count() == image.Metadata().Count());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    Decode(bytes);
    const std::vector<uint8_t> repaired = RepairChecksums(bytes);
    if (repaired != bytes) Decode(repaired);
    return 0;
}
