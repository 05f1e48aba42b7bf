#pragma once

// The binary cell data of a map package: tiles, heights and resources, each
// section covering every map coordinate column by column (U outer, V inner):
//
//   tiles      3 bytes a cell: uint16 template id, uint8 tile index
//              (255: the index follows the position, U mod 4 + 4 (V mod 4))
//   heights    1 byte a cell, clamped to the grid's maximum terrain height
//   resources  2 bytes a cell: uint8 kind, uint8 density
//
// after the header of MapDataHeader. Reading takes files from anywhere, so
// the size and every section are checked against the file before anything
// is allocated. Writing always produces format 2 with the sections in the
// order tiles, heights, resources.

#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Map/MapDataHeader.h"
#include "Veltor.Game/Map/TerrainTileRef.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {

class Stream;

// The layers that a binary file holds. Heights stay 0 when the file has no
// height section.
struct MapCellLayers {
    std::unique_ptr<CellValueGrid<TerrainTileRef>> Tiles;
    std::unique_ptr<CellValueGrid<CellResource>> Resources;
    std::unique_ptr<CellValueGrid<uint8_t>> Heights;
};

class MapBinaryData {
public:
    // The largest width or height of any map: a grid beyond it has cells
    // that the 12-bit cell coordinates cannot name.
    static constexpr int32_t MaximumSide = 4096;

    // Whether every storage coordinate of a map of that grid type and size
    // converts to a distinct cell: at least 1 x 1, and the cells' X and Y
    // within -2048..2047 (rectangular grids up to 2048 x 2048).
    static bool IsSupportedSize(int32_t gridType, int32_t width, int32_t height) noexcept;

    // Reads the cell data of a map of that grid type and size from a
    // seekable stream whose position 0 is the start of the file (sections
    // are read in the order tiles, resources, heights). ContentError for an
    // unsupported size, a stored size that differs or an unknown format;
    // EndOfStreamError when the header or a section lies beyond the end.
    static MapCellLayers Read(Stream& stream, int32_t gridType, int32_t width, int32_t height, uint8_t maximumHeight);

    // The file of format `format` (the byte only: the layout is always that
    // of format 2) with a height section when `heights` is given.
    static std::vector<uint8_t> Write(uint8_t format, const CellValueGrid<TerrainTileRef>& tiles,
                                      const CellValueGrid<CellResource>& resources,
                                      const CellValueGrid<uint8_t>* heights);
};

} // namespace Veltor
