#include "Veltor.Game/Map/MapBinaryData.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Stream.h"
#include "Veltor.Game/Support/StreamHelpers.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

namespace {

// Cells with X or Y outside -2048..2047 wrap into other cells.
constexpr int32_t CellLimit = 2047;

void CheckSection(const char* name, uint32_t offset, int64_t bytes, int64_t length) {
    if (offset == 0) return;
    if (static_cast<int64_t>(offset) + bytes > length)
        throw EndOfStreamError(fmt::format("The map's {} section at byte {} needs {} bytes; the file holds {}.",
                                           name, offset, bytes, length));
}

std::vector<uint8_t> ReadSection(Stream& stream, uint32_t offset, int32_t bytes) {
    stream.SetPosition(offset);
    return ReadExactBytes(stream, bytes);
}

void PutUInt16(uint8_t*& out, uint32_t value) {
    *out++ = static_cast<uint8_t>(value);
    *out++ = static_cast<uint8_t>(value >> 8);
}

void PutUInt32(uint8_t*& out, uint32_t value) {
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
    const int32_t cells = width * height;
    const int64_t length = stream.Length();
    CheckSection("tile", header.TilesOffset, 3LL * cells, length);
    CheckSection("resource", header.ResourcesOffset, 2LL * cells, length);
    CheckSection("height", header.HeightsOffset, cells, length);

    const Int2Pair size(width, height);
    MapCellLayers layers{std::make_unique<CellValueGrid<TerrainTileRef>>(gridType, size),
                         std::make_unique<CellValueGrid<CellResource>>(gridType, size),
                         std::make_unique<CellValueGrid<uint8_t>>(gridType, size)};

    // The sections run column by column, the grids row by row.
    if (header.TilesOffset != 0) {
        const std::vector<uint8_t> bytes = ReadSection(stream, header.TilesOffset, 3 * cells);
        std::span<TerrainTileRef> tiles = layers.Tiles->Entries();
        const uint8_t* in = bytes.data();
        for (int32_t u = 0; u < width; ++u) {
            for (int32_t v = 0; v < height; ++v, in += 3) {
                uint8_t index = in[2];
                if (index == 255) index = static_cast<uint8_t>(u % 4 + 4 * (v % 4));
                tiles[static_cast<std::size_t>(v * width + u)] =
                    TerrainTileRef(static_cast<uint16_t>(in[0] | in[1] << 8), index);
            }
        }
    }
    if (header.ResourcesOffset != 0) {
        const std::vector<uint8_t> bytes = ReadSection(stream, header.ResourcesOffset, 2 * cells);
        std::span<CellResource> resources = layers.Resources->Entries();
        const uint8_t* in = bytes.data();
        for (int32_t u = 0; u < width; ++u)
            for (int32_t v = 0; v < height; ++v, in += 2)
                resources[static_cast<std::size_t>(v * width + u)] = CellResource(in[0], in[1]);
    }
    if (header.HeightsOffset != 0) {
        const std::vector<uint8_t> bytes = ReadSection(stream, header.HeightsOffset, cells);
        std::span<uint8_t> heights = layers.Heights->Entries();
        const uint8_t* in = bytes.data();
        for (int32_t u = 0; u < width; ++u)
            for (int32_t v = 0; v < height; ++v, ++in)
                heights[static_cast<std::size_t>(v * width + u)] = std::min(*in, maximumHeight);
    }
    return layers;
}

std::vector<uint8_t> MapBinaryData::Write(uint8_t format, const CellValueGrid<TerrainTileRef>& tiles,
                                          const CellValueGrid<CellResource>& resources,
                                          const CellValueGrid<uint8_t>* heights) {
    const int32_t width = tiles.Width(), height = tiles.Height();
    if (resources.Size() != tiles.Size() || (heights != nullptr && heights->Size() != tiles.Size()))
        throw ArgumentError("The layers of a map's cell data must have the same size.", "resources");
    const auto cells = static_cast<uint32_t>(width * height);
    const uint32_t tilesOffset = MapDataHeader::Format2Size;
    const uint32_t heightsOffset = heights != nullptr ? tilesOffset + 3 * cells : 0;
    const uint32_t resourcesOffset = tilesOffset + cells * (heights != nullptr ? 4 : 3);

    std::vector<uint8_t> bytes(resourcesOffset + 2 * cells);
    uint8_t* out = bytes.data();
    *out++ = format;
    PutUInt16(out, static_cast<uint32_t>(width));
    PutUInt16(out, static_cast<uint32_t>(height));
    PutUInt32(out, tilesOffset);
    PutUInt32(out, heightsOffset);
    PutUInt32(out, resourcesOffset);
    for (int32_t u = 0; u < width; ++u) {
        for (int32_t v = 0; v < height; ++v) {
            const TerrainTileRef& tile = tiles.GetAtMapCoord(MapCoord(u, v));
            PutUInt16(out, tile.TemplateId);
            *out++ = tile.TileIndex;
        }
    }
    if (heights != nullptr)
        for (int32_t u = 0; u < width; ++u)
            for (int32_t v = 0; v < height; ++v) *out++ = heights->GetAtMapCoord(MapCoord(u, v));
    for (int32_t u = 0; u < width; ++u) {
        for (int32_t v = 0; v < height; ++v) {
            const CellResource& resource = resources.GetAtMapCoord(MapCoord(u, v));
            *out++ = resource.Kind;
            *out++ = resource.Density;
        }
    }
    return bytes;
}

} // namespace Veltor
