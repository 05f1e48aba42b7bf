/*
 * Turns one tile record into a colour plane and a depth plane of equal size. DecodeTile reads the
 * header, finds the box that holds both the diamond and the optional extra block, and checks that
 * box before allocating. The diamonds are then read into the planes and the extra block is laid
 * over them. The reads must keep the record's order, as the stream is only moved forward.
 */
#include "Veltor.Mods.Tesk/Formats/Frames/IsoTileFile.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Veltor::Tesk {

namespace {

// Depth bytes of an extra block from this value up leave the plane's depth as it is.
constexpr int32_t IsoTileDepthLimit = 32;

// The box the planes cover, relative to the tile's top left corner; x and y are 0 or negative.
struct IsoTileBounds {
    int64_t x = 0, y = 0, width = 0, height = 0;
};

// Reads only the diamond's own bytes; the plane around them keeps its zeros. For a 48x24 tile
// without an extra block, row 0 puts 4 bytes at (48 - 4) / 2 = 22, and row 11 fills all 48 from 11
// * 48 = 528.
void ReadIsoTileDiamond(Stream& stream, std::vector<uint8_t>& plane, const IsoTileBounds& bounds, int32_t w,
                        int32_t h) {
    int64_t rowWidth = 4;
    for (int32_t i = 0; i < h; ++i) {
        if (rowWidth < 0)
            throw InvalidDataError(
                fmt::format("Row {} of the {}x{} tile's diamond would have a negative width.", i, w, h));
        const int64_t start = (i - bounds.y) * bounds.width - bounds.x + (w - rowWidth) / 2;
        if (start < 0 || start + rowWidth > static_cast<int64_t>(plane.size()))
            throw IndexOutOfRangeError(fmt::format("Row {} of the tile's diamond lies outside its {}x{} planes.", i,
                                                   bounds.width, bounds.height));
        ReadExactlyInto(stream, plane, static_cast<int32_t>(start), static_cast<int32_t>(rowWidth));
        // For a height of 4 the widths are 4, 8, 4 and 0. A height of 3 gives 4, 0 and then -4,
        // which the check above refuses.
        rowWidth += i >= h / 2 - 1 ? -4 : 4;
    }
}

} // namespace

IsoTileFrame IsoTileFile::DecodeTile(Stream& stream, Int2Pair tileSize, int32_t column, int32_t row) {
    const int32_t w = tileSize.X, h = tileSize.Y;
    const int32_t maxDimension = ImageDecodeLimits::SheetImages()->MaxDimension();
    if (w < 0 || h < 0 || w > maxDimension || h > maxDimension) throw ArgumentOutOfRangeError("tileSize");
    if (stream.Position() == 0) return IsoTileFrame();

    stream.Seek(20, SeekOrigin::Current);
    const int32_t x = ReadInt32(stream);
    const int32_t y = ReadInt32(stream);
    const int32_t extraWidth = ReadInt32(stream);
    const int32_t extraHeight = ReadInt32(stream);
    const uint32_t flags = ReadUInt32(stream);
    // The header's x and y share one origin across the template, so the tile's own place is
    // subtracted. In 48x24 tiles, column 1, row 0 lies at (24, 12), and a block at (20, -8)
    // becomes (-4, -20).
    const int64_t dx = (static_cast<int64_t>(column) - row) * w / 2;
    const int64_t dy = (static_cast<int64_t>(column) + row) * h / 2;
    const bool extra = (flags & HasExtraBlock) != 0;
    const int64_t extraX = x - dx, extraY = y - dy;

    IsoTileBounds bounds{0, 0, w, h};
    if (extra) {
        if (extraWidth < 0 || extraHeight < 0)
            throw InvalidDataError(fmt::format("The tile at column {}, row {} has the negative extra size {}x{}.",
                                               column, row, extraWidth, extraHeight));
        // The union with a 48x32 block at (-4, -20) runs from -4 to 48 and from -20 to 24, so the
        // planes are 52x44. Every later write of the block falls inside it.
        const int64_t left = std::min<int64_t>(0, extraX), top = std::min<int64_t>(0, extraY);
        const int64_t right = std::max<int64_t>(w, extraX + extraWidth);
        const int64_t bottom = std::max<int64_t>(h, extraY + extraHeight);
        bounds = {left, top, right - left, bottom - top};
    }
    stream.Seek(12, SeekOrigin::Current);
    // Beyond the tile's own box, the planes may only grow by what the rest of
    // the stream could fill, so that a crafted header cannot reserve more.
    const int64_t remaining = std::max<int64_t>(0, stream.Length() - stream.Position());
    const int64_t limit = static_cast<int64_t>(w) * h + remaining;
    constexpr int64_t maxSide = std::numeric_limits<int32_t>::max();
    // Dividing the limit instead of multiplying the sides keeps the test free of overflow; a
    // height of 0 is let through without dividing.
    if (bounds.width > maxSide || bounds.height > maxSide ||
        (bounds.height != 0 && bounds.width > limit / bounds.height))
        throw InvalidDataError(
            fmt::format("The tile at column {}, row {} spans {}x{} pixels, more than its data can fill.", column, row,
                        bounds.width, bounds.height));

    const std::size_t area = static_cast<std::size_t>(bounds.width * bounds.height);
    std::vector<uint8_t> colours(area, 0), depths(area, 0);
    if (h >= 1) {
        ReadIsoTileDiamond(stream, colours, bounds, w, h);
        ReadIsoTileDiamond(stream, depths, bounds, w, h);
    }
    if (extra && extraWidth >= 1 && extraHeight >= 1) {
        const int64_t blockBytes = static_cast<int64_t>(extraWidth) * extraHeight;
        if (blockBytes > stream.Length() - stream.Position()) throw EndOfStreamError();
        // Colour 0 is transparent and keeps the diamond's pixel, while depth 0 is a real value and
        // is written. The colour block comes first in the stream, so the two calls below cannot be
        // swapped.
        auto store = [&](bool depth) {
            const std::vector<uint8_t> block = ReadExactBytes(stream, static_cast<int32_t>(blockBytes));
            std::vector<uint8_t>& plane = depth ? depths : colours;
            for (int64_t j = 0; j < extraHeight; ++j) {
                const int64_t rowStart = (extraY + j - bounds.y) * bounds.width + (extraX - bounds.x);
                for (int64_t k = 0; k < extraWidth; ++k) {
                    const uint8_t value = block[static_cast<std::size_t>(j * extraWidth + k)];
                    if (depth ? value >= IsoTileDepthLimit : value == 0) continue;
                    plane[static_cast<std::size_t>(rowStart + k)] = value;
                }
            }
        };
        store(false);
        store(true);
    }
    // The offset is the distance between the centres of the box and the tile. For the 52x44 box at
    // (-4, -20) around a 48x24 tile it is (-4 + 2, -20 + 10) = (-2, -10).
    const Float2Vector offset(static_cast<float>(bounds.x) + static_cast<float>(bounds.width - w) * 0.5f,
                              static_cast<float>(bounds.y) + static_cast<float>(bounds.height - h) * 0.5f);
    return IsoTileFrame(std::move(colours), std::move(depths),
                        Int2Pair(static_cast<int32_t>(bounds.width), static_cast<int32_t>(bounds.height)), offset);
}

} // namespace Veltor::Tesk
