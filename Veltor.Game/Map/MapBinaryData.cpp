/*
 * Converts map cell layers between a column-by-column file layout and row-by-row grids. Read
 * rejects unsupported sizes first, then takes the section offsets from the header, checks every
 * section against the stream length, and only then allocates the grids and fills them strip by
 * strip. Write lays out the whole file in one byte vector, header first, and copies the cells in
 * blocks through ForEachCell. In both directions a section offset of 0 means that the section is
 * absent.
 */
#include "Veltor.Game/Map/MapBinaryData.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

namespace {

// Cells with X or Y outside -2048..2047 wrap into other cells.
constexpr int32_t CellLimit = 2047;

void CheckSection(const char* name, uint32_t offset, int64_t bytes, int64_t length) {
    if (offset == 0) return;
    // The sum is formed in 64 bits, so an offset near the top of the uint32 range cannot wrap
    // around and pass. A section may end exactly at the end of the file.
    if (static_cast<int64_t>(offset) + bytes > length)
        throw EndOfStreamError(fmt::format("The map's {} section at byte {} needs {} bytes; the file holds {}.", name,
                                           offset, bytes, length));
}

// Columns of a section read at a time.
constexpr int32_t StripColumns = 32;

// Calls visit(u, v, i) for every cell, i being the cell's position in a
// file section (column by column) and v * width + u its grid index (row by
// row). Square blocks keep both sides in the cache.
template <class Visit>
void ForEachCell(int32_t width, int32_t height, Visit&& visit) {
    constexpr int32_t Block = 32;
    for (int32_t u0 = 0; u0 < width; u0 += Block) {
        const int32_t u1 = std::min(u0 + Block, width);
        for (int32_t v0 = 0; v0 < height; v0 += Block) {
            const int32_t v1 = std::min(v0 + Block, height);
            // For a grid 3 wide and 2 high, cell (1, 0) has file position 1 * 2 + 0 = 2 but grid
            // index 0 * 3 + 1 = 1. Blocks at the right and bottom edges are cut short by the min
            // calls above.
            for (int32_t v = v0; v < v1; ++v)
                for (int32_t u = u0; u < u1; ++u) visit(u, v, static_cast<std::size_t>(u) * height + v);
        }
    }
}

void PutUInt16(uint8_t*& out, uint32_t value) {
    *out++ = static_cast<uint8_t>(value);
    *out++ = static_cast<uint8_t>(value >> 8);
}

void PutUInt32(uint8_t*& out, uint32_t value) {
    // The low half goes first, so the value is little-endian: 0x01020304 becomes 04 03 02 01.
    PutUInt16(out, value & 0xFFFFu);
    PutUInt16(out, value >> 16);
}

} // namespace

bool MapBinaryData::IsSupportedSize(int32_t gridType, int32_t width, int32_t height) noexcept {
    if (width < 1 || height < 1 || width > MaximumSide || height > MaximumSide) return false;
    const int32_t u = width - 1, v = height - 1;
    if (gridType == 0) return u <= CellLimit && v <= CellLimit;
    // Diamond storage (U, V) is the cell X = U + ceil(V / 2), Y = floor(V / 2) - U.
    return u + (v - v / 2) <= CellLimit && v / 2 <= CellLimit && u <= CellLimit + 1;
}

MapCellLayers MapBinaryData::Read(Stream& stream, int32_t gridType, int32_t width, int32_t height,
                                  uint8_t maximumHeight) {
    if (!IsSupportedSize(gridType, width, height))
        throw ContentError(fmt::format("A map of {} x {} cells is not supported.", width, height));
    const MapDataHeader header = MapDataHeader::Read(stream, width, height);
    // The size check above keeps this product, and the buffer sizes derived from it, well within
    // 32 bits.
    const int32_t cells = width * height;
    const int64_t length = stream.Length();
    CheckSection("tile", header.TilesOffset, 3LL * cells, length);
    CheckSection("resource", header.ResourcesOffset, 2LL * cells, length);
    CheckSection("height", header.HeightsOffset, cells, length);

    const Int2Pair size(width, height);
    // A section that is absent leaves its grid as constructed here, so callers get three grids in
    // every case.
    MapCellLayers layers{std::make_unique<CellValueGrid<TerrainTileRef>>(gridType, size),
                         std::make_unique<CellValueGrid<CellResource>>(gridType, size),
                         std::make_unique<CellValueGrid<uint8_t>>(gridType, size)};

    // The sections run column by column, the grids row by row: each section
    // is read in strips of columns, every strip written into the grid row by
    // row, so that neither side is walked across the cache.
    const int32_t strip = std::min(StripColumns, width);
    std::vector<uint8_t> buffer;
    auto readSection = [&](uint32_t offset, int32_t bytesPerCell, auto&& store) {
        // The position is set once per section; the strips then follow each other in the file,
        // because whole columns are contiguous. A width of 70 is read as 32, 32 and 6 columns, and
        // the buffer is resized each time because FillExactly has to consume exactly one strip.
        stream.SetPosition(offset);
        for (int32_t u0 = 0; u0 < width; u0 += strip) {
            const int32_t columns = std::min(strip, width - u0);
            buffer.resize(static_cast<std::size_t>(columns) * height * bytesPerCell);
            FillExactly(stream, buffer);
            for (int32_t v = 0; v < height; ++v)
                for (int32_t u = u0; u < u0 + columns; ++u)
                    store(u, v, buffer.data() + (static_cast<std::size_t>(u - u0) * height + v) * bytesPerCell);
        }
    };
    const auto at = [width](int32_t u, int32_t v) { return static_cast<std::size_t>(v) * width + u; };
    if (header.TilesOffset != 0) {
        std::span<TerrainTileRef> tiles = layers.Tiles->Entries();
        readSection(header.TilesOffset, 3, [&](int32_t u, int32_t v, const uint8_t* in) {
            uint8_t index = in[2];
            // The marker is replaced by the index it stands for: cell (5, 6) gets 1 + 4 * 2 = 9.
            // The grid therefore holds the resolved index, and Write stores that instead of 255.
            if (index == 255) index = static_cast<uint8_t>(u % 4 + 4 * (v % 4));
            tiles[at(u, v)] = TerrainTileRef(static_cast<uint16_t>(in[0] | in[1] << 8), index);
        });
    }
    if (header.ResourcesOffset != 0) {
        std::span<CellResource> resources = layers.Resources->Entries();
        readSection(header.ResourcesOffset, 2,
                    [&](int32_t u, int32_t v, const uint8_t* in) { resources[at(u, v)] = CellResource(in[0], in[1]); });
    }
    if (header.HeightsOffset != 0) {
        std::span<uint8_t> heights = layers.Heights->Entries();
        readSection(header.HeightsOffset, 1,
                    [&](int32_t u, int32_t v, const uint8_t* in) { heights[at(u, v)] = std::min(*in, maximumHeight); });
    }
    return layers;
}

std::vector<uint8_t> MapBinaryData::Write(uint8_t format, const CellValueGrid<TerrainTileRef>& tiles,
                                          const CellValueGrid<CellResource>& resources,
                                          const CellValueGrid<uint8_t>* heights) {
    const int32_t width = tiles.Width(), height = tiles.Height();
    // One index computed from the tile grid's width addresses all the layers, so a layer of
    // another size would be read at wrong cells or past its end.
    if (resources.Size() != tiles.Size() || (heights != nullptr && heights->Size() != tiles.Size()))
        throw ArgumentError("The layers of a map's cell data must have the same size.", "resources");
    const auto cells = static_cast<uint32_t>(width * height);
    const uint32_t tilesOffset = MapDataHeader::Format2Size;
    // For 100 cells with heights, the heights start 300 bytes after the tiles and the resources
    // 400 bytes after them. Without heights this offset is 0, which Read takes as no section, and
    // the resources move up to 300.
    const uint32_t heightsOffset = heights != nullptr ? tilesOffset + 3 * cells : 0;
    const uint32_t resourcesOffset = tilesOffset + cells * (heights != nullptr ? 4 : 3);

    std::vector<uint8_t> bytes(resourcesOffset + 2 * cells);
    uint8_t* out = bytes.data();
    *out++ = format;
    PutUInt16(out, static_cast<uint32_t>(width));
    PutUInt16(out, static_cast<uint32_t>(height));
    // The offsets are stored as tiles, heights, resources. The tile section begins at Format2Size,
    // so the fields written here must not run past that size.
    PutUInt32(out, tilesOffset);
    PutUInt32(out, heightsOffset);
    PutUInt32(out, resourcesOffset);
    std::span<const TerrainTileRef> tileEntries = tiles.Entries();
    std::span<const CellResource> resourceEntries = resources.Entries();
    const auto at = [width](int32_t u, int32_t v) { return static_cast<std::size_t>(v) * width + u; };
    ForEachCell(width, height, [&](int32_t u, int32_t v, std::size_t i) {
        const TerrainTileRef& tile = tileEntries[at(u, v)];
        uint8_t* cell = bytes.data() + tilesOffset + 3 * i;
        cell[0] = static_cast<uint8_t>(tile.TemplateId);
        cell[1] = static_cast<uint8_t>(tile.TemplateId >> 8);
        cell[2] = tile.TileIndex;
        const CellResource& resource = resourceEntries[at(u, v)];
        bytes[resourcesOffset + 2 * i] = resource.Kind;
        bytes[resourcesOffset + 2 * i + 1] = resource.Density;
    });
    if (heights != nullptr) {
        std::span<const uint8_t> heightEntries = heights->Entries();
        // Heights get a pass of their own, as the layer is optional and the pass above then needs
        // no test per cell.
        ForEachCell(width, height,
                    [&](int32_t u, int32_t v, std::size_t i) { bytes[heightsOffset + i] = heightEntries[at(u, v)]; });
    }
    return bytes;
}

} // namespace Veltor
