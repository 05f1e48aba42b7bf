/*
 * Moves pixels into sheet buffers and builds the vertices and indices that draw them.
 * CopyIntoSprite takes raw bytes and passes full-colour ones on to CopyRawIntoSheet, while
 * CopyPixels takes a decoded image; full-colour pixels end up as B, G, R, A bytes. Each copy has
 * bounds checks that raise instead of writing past a buffer, and rows already written stay.
 * WriteSpriteQuad works out four corners, and WriteSpriteQuadCorners pairs them with texture
 * coordinates and a packed attribute word.
 */
#include "Veltor.Game/Graphics/GraphicsUtil.h"

#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrameWithSecondary.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace Veltor {

namespace {

// Expects each part to be within 0 to 255; a larger one would spill into the bits of its
// neighbour.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// Checked read for the pixel-by-pixel paths, where it turns a short source into an error at the
// exact byte that is lacking.
uint8_t SourceByte(std::span<const uint8_t> source, std::size_t at) {
    if (at >= source.size())
        throw IndexOutOfRangeError(fmt::format("The source holds {} bytes; byte {} was wanted.", source.size(), at));
    return source[at];
}

// Channel value scaled and rounded by truncating channel x k + 0.5.
int32_t ScaleChannel(uint32_t channel, float k) {
    // With alpha 128 the factor is 128 / 255, so channel 200 gives 100.39 + 0.5 = 100.89, which
    // truncates to 100.
    return SaturatingCast<int32_t>(static_cast<float>(channel) * k + 0.5f);
}

// Each channel value premultiplied by each alpha ([alpha][channel]), as
// PremultiplyAlpha works it out: a sheet's rows are premultiplied by look-up.
using PremultiplyTable = std::array<std::array<uint8_t, 256>, 256>;

const PremultiplyTable& PremultipliedChannels() {
    // Built once, on first use, and then shared. Filling it through PremultiplyAlpha itself keeps
    // the row-wise and the pixel-by-pixel copies identical to the last bit.
    static const PremultiplyTable table = [] {
        PremultiplyTable values{};
        for (uint32_t a = 0; a < 256; ++a)
            for (uint32_t c = 0; c < 256; ++c)
                values[a][c] = static_cast<uint8_t>(GraphicsUtil::PremultiplyAlpha(a << 24 | c) & 0xFF);
        return values;
    }();
    return table;
}

// Premultiplies a row of sheet pixels (B, G, R, A) in place.
void PremultiplyRow(uint8_t* row, int32_t width, const PremultiplyTable& table) {
    for (int32_t k = 0; k < width; ++k, row += 4) {
        const uint8_t a = row[3];
        // Opaque pixels are unchanged by premultiplying. For the others only the three colour
        // bytes are replaced; alpha stays as it is.
        if (a == 255) continue;
        const std::array<uint8_t, 256>& scaled = table[a];
        row[0] = scaled[row[0]];
        row[1] = scaled[row[1]];
        row[2] = scaled[row[2]];
    }
}

// A row of RGBA, BGR or RGB pixels into sheet pixels (B, G, R, A), the
// caller having checked that both lie within their buffers.
void ConvertRow(const uint8_t* from, int32_t format, int32_t width, uint8_t* to) {
    for (int32_t k = 0; k < width; ++k, to += 4) {
        switch (format) {
        case GraphicsUtil::BgrFormat:
            to[0] = from[0], to[1] = from[1], to[2] = from[2], to[3] = 255;
            from += 3;
            break;
        case GraphicsUtil::RgbaFormat:
            to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = from[3];
            from += 4;
            break;
        default: // RgbFormat
            to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = 255;
            from += 3;
            break;
        }
    }
}

uint32_t AttributeWord(const SpriteFrame& sprite, const SpriteFrameWithSecondary* secondary,
                       std::pair<int32_t, int32_t> slots, int32_t paletteIndex) {
    // Bits 0 to 2 hold the channel code: 2 for full colour, otherwise the odd numbers 1, 3, 5 and
    // 7 for channels 0 to 3, so the two kinds cannot collide.
    uint32_t code = sprite.Channel() == SpriteFrame::FullColourChannel ? 2u : 2u * sprite.Channel() + 1u;
    // The primary slot starts at bit 6 and has three bits before the secondary slot begins at bit
    // 9, so it must stay within 0 to 7. Nothing is masked here.
    uint32_t word = code | static_cast<uint32_t>(slots.first) * 64u;
    if (secondary != nullptr)
        word |= 8u | uint32_t{secondary->SecondaryChannel()} * 16u | static_cast<uint32_t>(slots.second) * 512u;
    // The palette index takes the upper half. Channel 1 in slot 2 with palette 5 and no secondary
    // gives 3 + 128 + 327680 = 327811. A secondary on channel 2 in slot 3 adds 8 + 32 + 1536.
    return word | static_cast<uint32_t>(paletteIndex) * 65536u;
}

} // namespace

void GraphicsUtil::CopyIntoSprite(const SpriteFrame& sprite, std::span<const uint8_t> source, int32_t format,
                                  bool premultiplied) {
    Sheet& sheet = *sprite.GetSheet();
    std::span<uint8_t> destination = sheet.Data();
    int32_t sheetWidth = sheet.Size().X;
    const IntRect& b = sprite.Bounds();
    // The format and premultiplied arguments matter on this path only; a single-channel source is
    // one plain byte per pixel.
    if (sprite.Channel() == SpriteFrame::FullColourChannel) {
        CopyRawIntoSheet(source, format, premultiplied, destination, b.X, b.Y, b.Width, b.Height, sheetWidth);
        return;
    }
    if (sprite.Channel() >= channelByteOffsets.size())
        throw IndexOutOfRangeError(fmt::format("There is no texture channel {}.", sprite.Channel()));
    // Byte offset of the sprite's first pixel plus the byte of its channel. Channel 0 at (3, 2) on
    // a sheet 256 wide gives 2 + 4 x (3 + 512) = 2062. The sum is in 64 bits so that large
    // positions cannot overflow.
    int64_t offset = channelByteOffsets[sprite.Channel()] + 4 * (int64_t{b.X} + int64_t{b.Y} * sheetWidth);
    for (int32_t r = 0; r < b.Height; ++r) {
        // Source rows are packed without padding, so row r starts at r times the width.
        const std::size_t read = static_cast<std::size_t>(r) * static_cast<std::size_t>(b.Width);
        // The last byte a row touches is 4 x (width - 1) past its first, so that one is tested
        // rather than a full pixel beyond it.
        if (b.Width > 0 && offset >= 0 &&
            offset + 4 * (int64_t{b.Width} - 1) < static_cast<int64_t>(destination.size()) &&
            read + static_cast<std::size_t>(b.Width) <= source.size()) {
            // The whole row lies within both buffers.
            uint8_t* to = destination.data() + offset;
            // Stepping by four leaves the other three channels of each pixel alone, which lets
            // several sprites share one area of the sheet.
            for (const uint8_t value : source.subspan(read, static_cast<std::size_t>(b.Width))) {
                *to = value;
                to += 4;
            }
            offset += 4 * int64_t{sheetWidth};
            continue;
        }
        // Reached when a row does not fit: the bytes before the first bad one are still written,
        // then the checks raise.
        for (int32_t k = 0; k < b.Width; ++k) {
            int64_t at = offset + 4 * int64_t{k};
            if (at < 0 || at >= static_cast<int64_t>(destination.size()))
                throw IndexOutOfRangeError(fmt::format("Byte {} lies outside the sheet buffer.", at));
            destination[static_cast<std::size_t>(at)] =
                SourceByte(source, static_cast<std::size_t>(r) * static_cast<std::size_t>(b.Width) + k);
        }
        offset += 4 * int64_t{sheetWidth};
    }
}

// Source rows are packed, whereas destination rows are sheetWidth pixels apart. Each row is either
// converted whole or, when it does not fit, walked pixel by pixel to raise at the right place.
void GraphicsUtil::CopyRawIntoSheet(std::span<const uint8_t> source, int32_t format, bool premultiplied,
                                    std::span<uint8_t> destination, int32_t x, int32_t y, int32_t width, int32_t height,
                                    int32_t sheetWidth) {
    if (format < BgraFormat || format > RgbFormat)
        throw InvalidOperationError(fmt::format("Pixel format {} cannot be copied into a sheet.", format));
    int64_t pixel = int64_t{x} + int64_t{y} * sheetWidth;
    std::size_t read = 0;
    // A null table means that the source is already premultiplied, and the later steps test for
    // it.
    const PremultiplyTable* table = premultiplied ? nullptr : &PremultipliedChannels();
    for (int32_t r = 0; r < height; ++r) {
        if (format == BgraFormat) {
            std::size_t bytes = static_cast<std::size_t>(width) * 4;
            std::size_t at = static_cast<std::size_t>(pixel) * 4;
            // A negative pixel index has wrapped to a huge offset by now, so its sign is tested
            // first.
            if (pixel < 0 || at + bytes > destination.size())
                throw IndexOutOfRangeError(fmt::format("Row {} lies outside the sheet buffer.", r));
            if (read + bytes > source.size())
                throw IndexOutOfRangeError(
                    fmt::format("The source holds {} bytes, too few for row {}.", source.size(), r));
            std::memcpy(destination.data() + at, source.data() + read, bytes);
            read += bytes;
            // Runs on the copy in the sheet, because the source is read-only.
            if (table != nullptr) PremultiplyRow(destination.data() + at, width, *table);
            pixel += width;
        } else if (const std::size_t bytes = static_cast<std::size_t>(width) * (format == RgbaFormat ? 4 : 3),
                   at = static_cast<std::size_t>(pixel) * 4;
                   width > 0 && pixel >= 0 && at + static_cast<std::size_t>(width) * 4 <= destination.size() &&
                   read + bytes <= source.size()) {
            // The whole row fits both buffers: converted in one pass (only
            // RGBA has an alpha below 255 to premultiply by).
            ConvertRow(source.data() + read, format, width, destination.data() + at);
            if (table != nullptr && format == RgbaFormat) PremultiplyRow(destination.data() + at, width, *table);
            read += bytes;
            pixel += width;
        } else {
            // A row that runs past either buffer: pixel by pixel up to where
            // it does, which raises.
            for (int32_t k = 0; k < width; ++k) {
                uint32_t c = 0;
                switch (format) {
                case BgrFormat:
                    c = Argb(255, SourceByte(source, read + 2), SourceByte(source, read + 1), SourceByte(source, read));
                    read += 3;
                    break;
                case RgbaFormat:
                    c = Argb(SourceByte(source, read + 3), SourceByte(source, read), SourceByte(source, read + 1),
                             SourceByte(source, read + 2));
                    read += 4;
                    break;
                default: // RgbFormat
                    c = Argb(255, SourceByte(source, read), SourceByte(source, read + 1), SourceByte(source, read + 2));
                    read += 3;
                    break;
                }
                // Gives the same values as the table look-up, since the table was filled by this
                // function.
                if (!premultiplied) c = PremultiplyAlpha(c);
                StoreArgb(destination, pixel++, c);
            }
        }
        // The row has already moved pixel on by width, so only the rest of the sheet row is added.
        // On a sheet 256 wide, a row of 16 from pixel 515 ends at 531, and 240 more gives 771, one
        // sheet row below 515.
        pixel += sheetWidth - width;
    }
}

void GraphicsUtil::CopyPixels(const SpriteFrame& sprite, const RawImage& image) {
    Sheet& sheet = *sprite.GetSheet();
    std::span<uint8_t> destination = sheet.Data();
    int32_t sheetWidth = sheet.Size().X;
    const IntRect& b = sprite.Bounds();
    // An empty sprite returns before the format is looked at, so it accepts an image of any
    // format.
    if (b.Height < 1) return;
    int32_t format = static_cast<int32_t>(image.Format());
    // Checked once before the loop, so the last branch below can take whatever is left as RGB.
    if (format != IndexedFormat && format != RgbaFormat && format != RgbFormat)
        throw InvalidOperationError(fmt::format("Images of pixel format {} cannot be copied into a sheet.", format));
    std::span<const uint8_t> source = image.Data();
    const std::vector<ArgbColor>& palette = image.Palette();
    std::size_t read = 0;
    int64_t origin = int64_t{b.X} + int64_t{b.Y} * sheetWidth;
    for (int32_t r = 0; r < b.Height; ++r) {
        for (int32_t k = 0; k < b.Width; ++k) {
            uint32_t c = 0;
            if (format == IndexedFormat) {
                uint8_t index = SourceByte(source, read++);
                // A palette may have fewer than 256 colours, so an index byte can point past its
                // end.
                if (index >= palette.size())
                    throw IndexOutOfRangeError(
                        fmt::format("Palette index {} is beyond the image's {} colours.", index, palette.size()));
                c = palette[index].Argb;
            } else if (format == RgbaFormat) {
                c = Argb(SourceByte(source, read + 3), SourceByte(source, read), SourceByte(source, read + 1),
                         SourceByte(source, read + 2));
                read += 4;
            } else {
                c = Argb(255, SourceByte(source, read), SourceByte(source, read + 1), SourceByte(source, read + 2));
                read += 3;
            }
            // Palette colours and RGBA pixels are taken as straight alpha and premultiplied here;
            // unlike in CopyRawIntoSheet, the caller has no flag to skip it.
            StoreArgb(destination, origin + int64_t{r} * sheetWidth + k, PremultiplyAlpha(c));
        }
    }
}

// The lowest byte of the word, blue, goes first. Writing byte by byte makes the layout independent
// of the machine's byte order.
void GraphicsUtil::StoreArgb(std::span<uint8_t> destination, int64_t pixel, uint32_t argb) {
    std::size_t at = static_cast<std::size_t>(pixel) * 4;
    if (pixel < 0 || at + 4 > destination.size())
        throw IndexOutOfRangeError(fmt::format("Pixel {} lies outside the sheet buffer.", pixel));
    destination[at] = static_cast<uint8_t>(argb);
    destination[at + 1] = static_cast<uint8_t>(argb >> 8);
    destination[at + 2] = static_cast<uint8_t>(argb >> 16);
    destination[at + 3] = static_cast<uint8_t>(argb >> 24);
}

uint32_t GraphicsUtil::PremultiplyAlpha(uint32_t c) {
    uint32_t a = c >> 24;
    // Opaque colours return early, unchanged. With alpha 0 the factor is 0 and each channel
    // truncates from 0.5 to 0.
    if (a == 255) return c;
    float k = static_cast<float>(a) / 255.0f;
    uint32_t r = static_cast<uint32_t>(ScaleChannel((c >> 16) & 0xFF, k));
    uint32_t g = static_cast<uint32_t>(ScaleChannel((c >> 8) & 0xFF, k));
    uint32_t b = static_cast<uint32_t>(ScaleChannel(c & 0xFF, k));
    return Argb(a, r & 0xFF, g & 0xFF, b & 0xFF);
}

// Divides the alpha out of both colours, mixes the straight channels, mixes the alphas separately
// and premultiplies the result again.
uint32_t GraphicsUtil::BlendPremultiplied(uint32_t c1, uint32_t c2, float t) {
    uint32_t a1 = c1 >> 24, a2 = c2 >> 24;
    // An alpha of 0 makes these infinite; the conversion helper turns the
    // resulting non-finite terms into defined values.
    float k1 = 255.0f / static_cast<float>(a1);
    // The weight t is folded into the second factor here, so u2 is already weighted and the sum
    // below scales u1 alone. Opaque channels 200 and 100 at t = 0.25 give 0.75 x 200 + 25 = 175.
    float k2 = 255.0f / static_cast<float>(a2) * t;
    uint32_t channels[3];
    for (int i = 0; i < 3; ++i) {
        // The shifts are 16, 8 and 0, so the channels array holds red, green and blue in that
        // order.
        int shift = 16 - 8 * i;
        int32_t u1 = ScaleChannel((c1 >> shift) & 0xFF, k1) & 0xFF;
        int32_t u2 = ScaleChannel((c2 >> shift) & 0xFF, k2) & 0xFF;
        channels[i] = static_cast<uint32_t>(
                          SaturatingCast<int32_t>((1.0f - t) * static_cast<float>(u1) + static_cast<float>(u2))) &
                      0xFF;
    }
    uint32_t a = static_cast<uint32_t>(
        SaturatingCast<int32_t>((1.0f - t) * static_cast<float>(a1) + t * static_cast<float>(a2)));
    return PremultiplyAlpha(Argb(a & 0xFF, channels[0], channels[1], channels[2]));
}

// Works with the two half diagonals, a towards the bottom right and b towards the top right; the
// other two corners are their mirror images about the centre.
std::array<Float3Vector, 4> GraphicsUtil::RotatedQuadCorners(Float3Vector p, Float3Vector s, float rotation) {
    Float3Vector centre = p + s * 0.5f;
    float sn = static_cast<float>(std::sin(-static_cast<double>(rotation)));
    float cs = static_cast<float>(std::cos(-static_cast<double>(rotation)));
    float ay = s.X * sn + s.Y * cs;
    float by = s.X * sn - s.Y * cs;
    // Depth follows the height of the corner. Without rotation ay equals s.Y, so the top corners
    // get p.Z and the bottom ones p.Z + s.Z, as in WriteSpriteQuad. The division needs a size with
    // non-zero Y.
    Float3Vector a = Float3Vector(s.X * cs - s.Y * sn, ay, s.Z * ay / s.Y) * 0.5f;
    Float3Vector b = Float3Vector(s.X * cs + s.Y * sn, by, s.Z * by / s.Y) * 0.5f;
    // Size (4, 2) at the origin with rotation 0 gives (0, 0), (4, 0), (4, 2), (0, 2): top left,
    // top right, bottom right, bottom left.
    return {centre - a, centre + b, centre + a, centre - b};
}

IntRect GraphicsUtil::QuadBounds(Float3Vector p, Float3Vector s, float rotation) {
    if (rotation == 0.0f)
        return {SaturatingCast<int32_t>(p.X), SaturatingCast<int32_t>(p.Y), SaturatingCast<int32_t>(s.X),
                SaturatingCast<int32_t>(s.Y)};
    std::array<Float3Vector, 4> corners = RotatedQuadCorners(p, s, rotation);
    float minX = corners[0].X, maxX = corners[0].X, minY = corners[0].Y, maxY = corners[0].Y;
    for (const Float3Vector& c : corners) {
        minX = std::min(minX, c.X);
        maxX = std::max(maxX, c.X);
        minY = std::min(minY, c.Y);
        maxY = std::max(maxY, c.Y);
    }
    int32_t x = SaturatingCast<int32_t>(minX), y = SaturatingCast<int32_t>(minY);
    // The far edges are rounded up before the origin is taken off. A span from 1.5 to 4.2 gives x
    // = 1 and width 5 - 1 = 4.
    return {x, y, SaturatingCast<int32_t>(std::ceil(maxX)) - x, SaturatingCast<int32_t>(std::ceil(maxY)) - y};
}

void GraphicsUtil::WriteSpriteQuad(std::span<SpriteVertex> vertices, Float3Vector p, const SpriteFrame& sprite,
                                   std::pair<int32_t, int32_t> slots, int32_t paletteIndex, int32_t firstVertex,
                                   Float3Vector s, Float3Vector tint, float alpha, float rotation) {
    // The common unrotated case avoids the sine and cosine, and also the division by the height.
    if (rotation == 0.0f) {
        WriteSpriteQuadCorners(vertices, p, Float3Vector(p.X + s.X, p.Y, p.Z),
                               Float3Vector(p.X + s.X, p.Y + s.Y, p.Z + s.Z), Float3Vector(p.X, p.Y + s.Y, p.Z + s.Z),
                               sprite, slots, paletteIndex, alpha, tint, firstVertex);
        return;
    }
    std::array<Float3Vector, 4> c = RotatedQuadCorners(p, s, rotation);
    WriteSpriteQuadCorners(vertices, c[0], c[1], c[2], c[3], sprite, slots, paletteIndex, alpha, tint, firstVertex);
}

// Yields the same word that WriteSpriteQuadCorners stores in its vertices, as both go through
// AttributeWord.
uint32_t GraphicsUtil::SpriteAttributes(const SpriteFrame& sprite, std::pair<int32_t, int32_t> slots,
                                        int32_t paletteIndex) {
    return AttributeWord(sprite, sprite.Secondary(), slots, paletteIndex);
}

void GraphicsUtil::WriteSpriteQuadCorners(std::span<SpriteVertex> vertices, Float3Vector a, Float3Vector b,
                                          Float3Vector c, Float3Vector d, const SpriteFrame& sprite,
                                          std::pair<int32_t, int32_t> slots, int32_t paletteIndex, float alpha,
                                          Float3Vector tint, int32_t n) {
    // All four vertices are checked before the first is written, so a failing call leaves the
    // array untouched.
    if (n < 0 || static_cast<std::size_t>(n) + 4 > vertices.size())
        throw IndexOutOfRangeError(
            fmt::format("Vertices {}..{} lie outside an array of {}.", n, int64_t{n} + 3, vertices.size()));
    const SpriteFrameWithSecondary* secondary = sprite.Secondary();
    uint32_t word = AttributeWord(sprite, secondary, slots, paletteIndex);
    // Without a secondary frame these coordinates stay 0, and the word's secondary bit is clear.
    float l2 = 0, t2 = 0, r2 = 0, b2 = 0;
    if (secondary != nullptr) {
        l2 = secondary->SecondaryLeft();
        t2 = secondary->SecondaryTop();
        r2 = secondary->SecondaryRight();
        b2 = secondary->SecondaryBottom();
    }
    SpriteVertex* v = vertices.data() + n;
    // The corners must come in the order top left, top right, bottom right, bottom left, because
    // the texture edges are paired with them by position.
    v[0] = SpriteVertex(a, sprite.Left(), sprite.Top(), l2, t2, word, tint, alpha);
    v[1] = SpriteVertex(b, sprite.Right(), sprite.Top(), r2, t2, word, tint, alpha);
    v[2] = SpriteVertex(c, sprite.Right(), sprite.Bottom(), r2, b2, word, tint, alpha);
    v[3] = SpriteVertex(d, sprite.Left(), sprite.Bottom(), l2, b2, word, tint, alpha);
}

std::vector<uint32_t> GraphicsUtil::CreateQuadIndices(int32_t quadCount) {
    static constexpr uint32_t pattern[6] = {0, 1, 2, 2, 3, 0};
    std::vector<uint32_t> indices(static_cast<std::size_t>(std::max(quadCount, 0)) * 6);
    // Each quad is two triangles that share the diagonal from corner 0 to corner 2. Quad 1 gets 4,
    // 5, 6, 6, 7, 4. A negative count gives an empty list.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = pattern[i % 6] + 4 * static_cast<uint32_t>(i / 6);
    return indices;
}

} // namespace Veltor
