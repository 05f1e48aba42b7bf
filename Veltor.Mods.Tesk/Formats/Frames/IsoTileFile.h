#pragma once

// Decodes the tile records of the first game's isometric tile file. A record
// is a 52-byte header (the extra block's place and size and a flag word among
// unused bytes), the colour and the depth diamond, each h rows centred in the
// tile (4 bytes wide at the top, 4 more a row to the middle, then 4 fewer),
// and, when the flag says so, the extra block's colour and depth bytes.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Tesk/Formats/Frames/IsoTileFrame.h"

#include <cstdint>

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

class IsoTileFile {
public:
    static constexpr int32_t RecordHeaderBytes = 52;
    static constexpr uint32_t HasExtraBlock = 1;

    // The tile at (column, row) of a template of tiles of the given size,
    // from the record at the stream's position; position 0 means the
    // template has no tile there (an empty frame). ArgumentOutOfRangeError
    // ("tileSize") for a negative size or a side beyond the sheet image
    // limits; EndOfStreamError when the stream
    // ends inside the record; InvalidDataError for a negative extra size, a
    // union of diamond and extra block larger than the tile's box and the
    // bytes left in the stream can fill, or a diamond row of negative width
    // (an odd tile height); IndexOutOfRangeError for a row stored outside
    // the planes.
    static IsoTileFrame DecodeTile(Stream& stream, Int2Pair tileSize, int32_t column, int32_t row);
};

} // namespace Veltor::Tesk
