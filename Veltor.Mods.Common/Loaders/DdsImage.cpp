/*
 * Turns the top surface of a DDS file into rows without padding, in blue, green, red order with
 * alpha after them in four-byte pixels. Decode reads the header in file order, chooses a route by
 * pixel format and checks the size before allocating pixels. DXT1, DXT3 and DXT5 data goes through
 * DecodeBlocks in blocks of 4x4 pixels, and 24-bit and 32-bit data through channel masks row by
 * row. The stream only moves forward, and smaller mip levels are left unread.
 */
#include "Veltor.Mods.Common/Loaders/DdsImage.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

#include <array>
#include <bit>

namespace Veltor::Common {

namespace {

constexpr uint32_t HeaderSize = 124;
constexpr uint32_t PixelFormatSize = 32;
constexpr uint32_t FlagPitch = 0x8;
constexpr uint32_t FormatAlphaPixels = 0x1;
constexpr uint32_t FormatFourCc = 0x4;
constexpr uint32_t FormatRgb = 0x40;

// The first character goes in the lowest byte, as the code is read from the file: DXT1 is
// 0x31545844. The uint8_t casts stop a negative char from spreading its sign bits.
constexpr uint32_t FourCc(char a, char b, char c, char d) {
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

std::string FourCcText(uint32_t code) {
    std::string text;
    for (int shift = 0; shift < 32; shift += 8) {
        const char c = static_cast<char>((code >> shift) & 0xFF);
        // Bytes outside printable ASCII are escaped to keep error messages readable; a zero byte
        // shows as \x00.
        text += c >= 0x20 && c < 0x7F ? std::string(1, c) : fmt::format("\\x{:02x}", static_cast<uint8_t>(c));
    }
    return text;
}

struct PixelFormat {
    uint32_t flags = 0, fourCc = 0, bitCount = 0;
    std::array<uint32_t, 4> masks{}; // red, green, blue, alpha
};

// One channel out of a packed pixel, scaled to eight bits.
struct DdsImageChannel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t maximum = 0;

    // The members initialise in declaration order, so shift is ready when maximum uses it: mask
    // 0x00FF0000 gives 16 and 255. A zero mask is handled apart, since it would otherwise shift by
    // 32, which is undefined.
    explicit DdsImageChannel(uint32_t m)
        : mask(m), shift(m == 0 ? 0 : std::countr_zero(m)), maximum(m == 0 ? 0 : m >> shift) {}
    uint8_t From(uint32_t pixel, uint8_t absent) const {
        if (maximum == 0) return absent;
        const uint64_t value = (pixel & mask) >> shift;
        // Rounds to the nearest: 16 out of 31 becomes (4080 + 15) / 31 = 132. The 64-bit value
        // keeps the product from overflowing under wide masks.
        return static_cast<uint8_t>(maximum == 255 ? value : (value * 255 + maximum / 2) / maximum);
    }
};

// Repeats each channel's top bits in the freed low ones, so that full intensity reaches 255: red
// 31 gives 248 | 7. A plain shift would stop at 248.
void Expand565(uint16_t c, uint8_t* out) {
    const uint32_t r = c >> 11 & 0x1F, g = c >> 5 & 0x3F, b = c & 0x1F;
    out[0] = static_cast<uint8_t>(b << 3 | b >> 2);
    out[1] = static_cast<uint8_t>(g << 2 | g >> 4);
    out[2] = static_cast<uint8_t>(r << 3 | r >> 2);
    out[3] = 255;
}

// The four colours of a colour block, B, G, R, A each.
std::array<std::array<uint8_t, 4>, 4> ColourTable(const uint8_t* block, bool allowTransparent) {
    const uint16_t c0 = static_cast<uint16_t>(block[0] | block[1] << 8);
    const uint16_t c1 = static_cast<uint16_t>(block[2] | block[3] << 8);
    std::array<std::array<uint8_t, 4>, 4> table{};
    Expand565(c0, table[0].data());
    Expand565(c1, table[1].data());
    for (int k = 0; k < 3; ++k) {
        const int a = table[0][k], b = table[1][k];
        // The order of the two stored colours selects the mode. With c0 > c1 the other two lie at
        // thirds, so 255 and 0 give 170 and 85. Otherwise a DXT1 block has one midpoint and a
        // transparent black; DXT3 and DXT5 use thirds in either order.
        if (c0 > c1 || !allowTransparent) {
            table[2][k] = static_cast<uint8_t>((2 * a + b) / 3);
            table[3][k] = static_cast<uint8_t>((a + 2 * b) / 3);
        } else {
            table[2][k] = static_cast<uint8_t>((a + b) / 2);
            table[3][k] = 0;
        }
    }
    table[2][3] = 255;
    table[3][3] = c0 > c1 || !allowTransparent ? 255 : 0;
    return table;
}

// Kind 1 is DXT1, 2 is DXT3 and 3 is DXT5. The caller must supply every block in full and an
// output of width * height * 4 bytes, as nothing here checks either size.
void DecodeBlocks(const std::vector<uint8_t>& blocks, int32_t width, int32_t height, int32_t kind,
                  std::vector<uint8_t>& out) {
    const int32_t blockBytes = kind == 1 ? 8 : 16;
    // Rounds up, so a width of 5 takes two blocks.
    const int32_t across = (width + 3) / 4, down = (height + 3) / 4;
    for (int32_t by = 0; by < down; ++by)
        for (int32_t bx = 0; bx < across; ++bx) {
            const uint8_t* block = blocks.data() + static_cast<std::size_t>(by * across + bx) * blockBytes;
            std::array<uint8_t, 16> alpha{};
            alpha.fill(255);
            if (kind == 2) {
                for (int p = 0; p < 16; ++p) {
                    // The low nibble belongs to the earlier pixel: byte 0xF0 gives alpha 0, then
                    // 255. Multiplying by 17 spreads 0..15 evenly over 0..255.
                    const int nibble = block[p / 2] >> (p % 2 * 4) & 0xF;
                    alpha[p] = static_cast<uint8_t>(nibble * 17);
                }
            } else if (kind == 3) {
                const int a0 = block[0], a1 = block[1];
                std::array<uint8_t, 8> levels{static_cast<uint8_t>(a0), static_cast<uint8_t>(a1)};
                // The order of the two alphas selects the mode, as with the colours. A greater
                // first one gives six steps between them, so 210 and 0 continue with 180.
                // Otherwise, equal values included, there are four steps and then fixed 0 and 255.
                if (a0 > a1) {
                    for (int i = 1; i < 7; ++i) levels[i + 1] = static_cast<uint8_t>(((7 - i) * a0 + i * a1) / 7);
                } else {
                    for (int i = 1; i < 5; ++i) levels[i + 1] = static_cast<uint8_t>(((5 - i) * a0 + i * a1) / 5);
                    levels[6] = 0;
                    levels[7] = 255;
                }
                uint64_t bits = 0;
                // Collects the 48 index bits in one integer because the three-bit indexes cross
                // byte borders: pixel 5 uses bits 15 to 17, from two bytes.
                for (int k = 0; k < 6; ++k) bits |= static_cast<uint64_t>(block[2 + k]) << (8 * k);
                for (int p = 0; p < 16; ++p) alpha[p] = levels[bits >> (3 * p) & 7];
            }
            // The alpha kinds keep eight alpha bytes ahead of the colour half.
            const uint8_t* colour = kind == 1 ? block : block + 8;
            const auto table = ColourTable(colour, kind == 1);
            // The top byte is widened to unsigned before its shift, to stay clear of int's sign
            // bit. Each pixel then takes two bits, lowest first.
            const uint32_t indices = static_cast<uint32_t>(colour[4] | colour[5] << 8 | colour[6] << 16) |
                                     static_cast<uint32_t>(colour[7]) << 24;
            for (int p = 0; p < 16; ++p) {
                const int32_t x = bx * 4 + p % 4, y = by * 4 + p / 4;
                // Blocks at the right and bottom edges are stored whole. At width 5 the second
                // block supplies x = 4 only, and its other columns are dropped.
                if (x >= width || y >= height) continue;
                uint8_t* pixel = out.data() + (static_cast<std::size_t>(y) * width + x) * 4;
                const auto& c = table[indices >> (2 * p) & 3];
                pixel[0] = c[0];
                pixel[1] = c[1];
                pixel[2] = c[2];
                // Only DXT1 takes alpha from the colour table; the other kinds use the values
                // unpacked above.
                pixel[3] = kind == 1 ? c[3] : alpha[p];
            }
        }
}

} // namespace

// Reads from the stream's current position and needs a stream that can seek, as unused header
// fields are skipped.
DdsImage DdsImage::Decode(Stream& stream, const ImageDecodeLimits& limits) {
    if (ReadUInt32(stream) != Magic) throw InvalidDataError("The data is not a DDS image.");
    if (ReadUInt32(stream) != HeaderSize) throw InvalidDataError("The DDS image's header has the wrong size.");
    const uint32_t flags = ReadUInt32(stream);
    const uint32_t height = ReadUInt32(stream);
    const uint32_t width = ReadUInt32(stream);
    const uint32_t pitch = ReadUInt32(stream);
    stream.Seek(4 + 4 + 11 * 4, SeekOrigin::Current); // depth, mip count, reserved
    if (ReadUInt32(stream) != PixelFormatSize)
        throw InvalidDataError("The DDS image's pixel format has the wrong size.");
    PixelFormat format;
    format.flags = ReadUInt32(stream);
    format.fourCc = ReadUInt32(stream);
    format.bitCount = ReadUInt32(stream);
    for (uint32_t& mask : format.masks) mask = ReadUInt32(stream);
    // Ends 128 bytes after the start, four of magic and 124 of header, where the pixel data
    // begins.
    stream.Seek(5 * 4, SeekOrigin::Current); // caps and reserved

    DdsImage image;
    int32_t blockKind = 0;
    // The four-character code takes precedence, so the RGB flag and bit count are ignored when its
    // flag is set.
    if ((format.flags & FormatFourCc) != 0) {
        image.formatName_ = FourCcText(format.fourCc);
        if (format.fourCc == FourCc('D', 'X', 'T', '1'))
            blockKind = 1;
        else if (format.fourCc == FourCc('D', 'X', 'T', '3'))
            blockKind = 2;
        else if (format.fourCc == FourCc('D', 'X', 'T', '5'))
            blockKind = 3;
        else
            throw InvalidDataError(fmt::format("The DDS pixel format {} is not supported.", image.formatName_));
    } else {
        image.formatName_ = fmt::format("{}-bit{}", format.bitCount, (format.flags & FormatRgb) != 0 ? " RGB" : "");
        if ((format.flags & FormatRgb) == 0 || (format.bitCount != 24 && format.bitCount != 32))
            throw InvalidDataError(fmt::format("The DDS pixel format {} is not supported.", image.formatName_));
    }

    // Compared as unsigned before the casts below, so a huge size cannot turn negative, and
    // multiplied in 64 bits. The byte limit counts four bytes a pixel even for 24-bit images,
    // which store three.
    if (width == 0 || height == 0 || width > static_cast<uint32_t>(limits.MaxDimension()) ||
        height > static_cast<uint32_t>(limits.MaxDimension()) ||
        static_cast<int64_t>(width) * height > limits.MaxPixels() ||
        static_cast<int64_t>(width) * height * 4 > limits.MaxDecodedBytes())
        throw InvalidDataError(fmt::format("The DDS image's size {}x{} is outside the limits.", width, height));
    image.width_ = static_cast<int32_t>(width);
    image.height_ = static_cast<int32_t>(height);

    if (blockKind != 0) {
        image.pixelType_ = 1;
        // A 5x5 DXT1 image has 2 x 2 blocks and so reads 32 bytes, though it decodes to 100.
        const int64_t blocks = static_cast<int64_t>((width + 3) / 4) * ((height + 3) / 4);
        const std::vector<uint8_t> data =
            ReadExactBytes(stream, static_cast<int32_t>(blocks * (blockKind == 1 ? 8 : 16)));
        image.data_.resize(static_cast<std::size_t>(width) * height * 4);
        DecodeBlocks(data, image.width_, image.height_, blockKind, image.data_);
        return image;
    }

    const int32_t inBytes = static_cast<int32_t>(format.bitCount / 8);
    // Pixel type 1 goes with four-byte pixels, as for the block formats, and 2 with three-byte
    // ones.
    image.pixelType_ = inBytes == 4 ? 1 : 2;
    const int32_t outBytes = inBytes;
    const int64_t rowBytes = static_cast<int64_t>(width) * inBytes;
    // The stated pitch counts only when flagged and long enough. A 24-bit row of 3 pixels needs 9
    // bytes: a pitch of 12 adds 3 of padding, while a pitch of 8 is ignored.
    const int64_t stride = (flags & FlagPitch) != 0 && pitch >= rowBytes ? pitch : rowBytes;
    // The pitch comes from the file and is not covered by the size check, so it is bounded before
    // it sizes the row buffer.
    if (stride > limits.MaxDecodedBytes())
        throw InvalidDataError(fmt::format("The DDS image's row pitch {} is outside the limits.", stride));
    // Without the alpha flag the mask is taken as 0, which makes each pixel opaque whatever its
    // spare bits hold.
    const DdsImageChannel red(format.masks[0]), green(format.masks[1]), blue(format.masks[2]),
        alpha((format.flags & FormatAlphaPixels) != 0 ? format.masks[3] : 0);
    image.data_.resize(static_cast<std::size_t>(width) * height * outBytes);
    std::vector<uint8_t> row(static_cast<std::size_t>(stride));
    for (uint32_t y = 0; y < height; ++y) {
        // The last row needs no padding after it.
        FillExactly(stream, std::span(row).first(static_cast<std::size_t>(y + 1 == height ? rowBytes : stride)));
        uint8_t* out = image.data_.data() + static_cast<std::size_t>(y) * width * outBytes;
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* in = row.data() + static_cast<std::size_t>(x) * inBytes;
            uint32_t pixel = 0;
            // Assembles the pixel lowest byte first, so the masks apply alike on any host. For
            // 24-bit data the top byte stays 0.
            for (int32_t k = 0; k < inBytes; ++k) pixel |= static_cast<uint32_t>(in[k]) << (8 * k);
            // The output order is fixed; the masks alone decide which input bits feed each
            // channel.
            out[0] = blue.From(pixel, 0);
            out[1] = green.From(pixel, 0);
            out[2] = red.From(pixel, 0);
            if (outBytes == 4) out[3] = alpha.From(pixel, 255);
            out += outBytes;
        }
    }
    return image;
}

} // namespace Veltor::Common
