#pragma once

// Static helpers of the graphics code: pixel copies into a sheet's buffer
// (one channel, or premultiplied ARGB), premultiplied colour arithmetic,
// rotated rectangles, the quad writers of the sprite batch and the quad
// index pattern.

#include "Veltor.Game/Graphics/Shaders/SpriteVertex.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/IntRect.h"

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Veltor {

class RawImage;
class SpriteFrame;

class GraphicsUtil {
public:
    // Channel number -> byte of a sheet pixel. Sheets are uploaded as B, G,
    // R, A bytes, so the shader's red, green, blue and alpha components are
    // bytes 2, 1, 0 and 3; the sprite shader samples channel c from
    // component c.
    static constexpr std::array<int32_t, 4> channelByteOffsets = {2, 1, 0, 3};

    // Source layouts of the full-colour copies.
    static constexpr int32_t IndexedFormat = 0; // one palette index (CopyPixels only)
    static constexpr int32_t BgraFormat = 1;    // a sheet pixel: B, G, R, A (CopyRawIntoSheet only)
    static constexpr int32_t BgrFormat = 2;     // B, G, R (CopyRawIntoSheet only)
    static constexpr int32_t RgbaFormat = 3;    // R, G, B, A
    static constexpr int32_t RgbFormat = 4;     // R, G, B

    // An image of the sprite's bounds size into the sprite's place on its
    // sheet: into the channel's byte of each pixel for a single-channel
    // sprite, else as full colour (CopyRawIntoSheet). IndexOutOfRangeError
    // for a short source; what was written before stays written.
    static void CopyIntoSprite(const SpriteFrame& sprite, std::span<const uint8_t> source, int32_t format,
                               bool premultiplied);
    // Formats 1-4 as premultiplied ARGB into a w x h block at (x, y) of a
    // buffer of sheetWidth-pixel rows. InvalidOperationError naming any
    // other format.
    static void CopyRawIntoSheet(std::span<const uint8_t> source, int32_t format, bool premultiplied,
                                 std::span<uint8_t> destination, int32_t x, int32_t y, int32_t width, int32_t height,
                                 int32_t sheetWidth);
    // An image of format Indexed8, Rgba32 or Rgb24 into the sprite's place,
    // premultiplied; InvalidOperationError naming any other format.
    static void CopyPixels(const SpriteFrame& sprite, const RawImage& image);

    // Writes an ARGB word as the full-colour pixel at index pixel of a sheet
    // buffer (B, G, R, A in memory). IndexOutOfRangeError naming the pixel
    // when it lies outside the buffer.
    static void StoreArgb(std::span<uint8_t> destination, int64_t pixel, uint32_t argb);

    static uint32_t PremultiplyAlpha(uint32_t argb);
    // Blends two premultiplied colours: the first at 1 - t, the second at t.
    static uint32_t BlendPremultiplied(uint32_t c1, uint32_t c2, float t);

    // The corners of a rectangle at position of the given size, rotated by
    // rotation radians about its centre, in quad order.
    static std::array<Float3Vector, 4> RotatedQuadCorners(Float3Vector position, Float3Vector size, float rotation);
    // The pixel rectangle that covers the rotated rectangle.
    static IntRect QuadBounds(Float3Vector position, Float3Vector size, float rotation);

    // Slots are (primary, secondary) texture slots of the batch.
    static void WriteSpriteQuad(std::span<SpriteVertex> vertices, Float3Vector position, const SpriteFrame& sprite,
                                std::pair<int32_t, int32_t> slots, int32_t paletteIndex, int32_t firstVertex,
                                Float3Vector size, Float3Vector tint, float alpha, float rotation);
    // IndexOutOfRangeError when the four vertices do not fit.
    static void WriteSpriteQuadCorners(std::span<SpriteVertex> vertices, Float3Vector a, Float3Vector b, Float3Vector c,
                                       Float3Vector d, const SpriteFrame& sprite, std::pair<int32_t, int32_t> slots,
                                       int32_t paletteIndex, float alpha, Float3Vector tint, int32_t firstVertex);
    // Six indices per quad: 4q, 4q + 1, 4q + 2, 4q + 2, 4q + 3, 4q.
    static std::vector<uint32_t> CreateQuadIndices(int32_t quadCount);

    // The attribute word of a sprite's vertices.
    static uint32_t SpriteAttributes(const SpriteFrame& sprite, std::pair<int32_t, int32_t> slots,
                                     int32_t paletteIndex);
};

} // namespace Veltor
