/*
 * Reads the start of a map's cell data and turns either format into the same section offsets,
 * refusing data whose stored size is not the caller's.
 */
#include "Veltor.Game/Map/MapDataHeader.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

namespace Veltor {

MapDataHeader MapDataHeader::Read(Stream& stream, int32_t width, int32_t height) {
    MapDataHeader header;
    header.Format = ReadUInt8(stream);
    const uint16_t storedWidth = ReadUInt16(stream);
    const uint16_t storedHeight = ReadUInt16(stream);
    if (storedWidth != width || storedHeight != height)
        throw ContentError(fmt::format("The map's cell data is for a {} x {} map, not {} x {}.", storedWidth,
                                       storedHeight, width, height));
    if (header.Format == 1) {
        header.TilesOffset = Format1Size;
        // Tiles take 3 bytes a cell, so a 10 x 20 map gives 3 * 200 + 5 = 605.
        header.ResourcesOffset = static_cast<uint32_t>(3 * width * height + Format1Size);
    } else if (header.Format == 2) {
        // The stream only moves forward, so these three reads must keep the order of the stored
        // fields.
        header.TilesOffset = ReadUInt32(stream);
        header.HeightsOffset = ReadUInt32(stream);
        header.ResourcesOffset = ReadUInt32(stream);
    } else {
        throw ContentError(fmt::format("Map cell data format {} is not supported.", header.Format));
    }
    return header;
}

} // namespace Veltor
