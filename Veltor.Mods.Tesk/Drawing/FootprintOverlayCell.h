#pragma once

// One cell of a footprint overlay: the animations drawn under the bottom
// rows of a building's footprint, each cell showing its own frame. The
// placement preview and the live overlay both bind their animations to these
// values through FrameIndexOf, OffsetOf and DepthOf.

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class GridMap;
class SpriteAnimation;
} // namespace Veltor

namespace Veltor::Tesk {

struct FootprintOverlayCell {
    // The cell's place in the drawn rows, row by row; also its frame.
    int32_t Index = 0;
    // From the entity's centre to the cell's centre, the footprint's centre
    // offset included.
    Int3Offset Offset;
};

// Between the overlay sequence and a terrain type name, for the sequence
// drawn on cells of that terrain ("bib-Clear").
inline constexpr std::string_view FootprintTerrainSeparator = "-";

int32_t FrameIndexOf(const FootprintOverlayCell& cell);
Int3Offset OffsetOf(const FootprintOverlayCell& cell);
// -512 - offset.Y - centreOffset.Y: below the building, nearer rows on top.
// The cell's offset already holds the centre offset, so its Y counts twice.
int32_t DepthOf(const FootprintOverlayCell& cell, Int3Offset centreOffset);

// The cells drawn under a width x height footprint, as offsets from its top
// left cell, row by row: the bottom row alone, or the bottom two. A
// footprint one cell high has only one row to draw, and one without cells
// none.
std::vector<CellOffset> FootprintOverlayCellOffsets(int32_t width, int32_t height, bool singleRow);

// The terrain variant's name of the sequence.
std::string FootprintTerrainSequence(std::string_view sequence, std::string_view terrainType);

// The sequence drawn on the cell: its terrain variant when the cell is on
// the map's tiles and the animation's image has that variant; the plain
// sequence otherwise.
std::string FootprintCellSequence(const GridMap& map, PackedCell cell, const SpriteAnimation& animation,
                                  const std::string& sequence);

} // namespace Veltor::Tesk
