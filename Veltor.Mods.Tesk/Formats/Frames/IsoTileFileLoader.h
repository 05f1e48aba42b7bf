#pragma once

// Reads the first game's isometric tile file as frames: for a template of
// C columns and R rows, the tile at row i, column j at index i x C + j and
// its depth plane (IsoTileDepthView) at that index plus C x R. The tile
// records are the first game's (see IsoTileFile); the template header is our
// own, since the original one is not known here:
//
//   the tag "VTIS", int32 column count, int32 row count, int32 tile width,
//   int32 tile height, then one uint32 a tile, row by row: the absolute
//   offset of its record, or 0 where the template has no tile.

#include "Veltor.Game/Graphics/Sprites/FrameLoader.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string_view>

namespace Veltor::Tesk {

class IsoTileFileLoader final : public Object, public FrameLoader {
public:
    static constexpr std::string_view Tag = "VTIS";

    // False with nothing read unless the stream starts with the tag; the
    // frames otherwise, the position restored. The stream must start at 0.
    // EndOfStreamError when it ends inside the header or a record;
    // InvalidDataError for a negative count, a tile size beyond the sheet
    // image limits, or tiles whose planes together exceed the limits'
    // decoded bytes; the errors of IsoTileFile::DecodeTile.
    bool TryParseFrames(Stream& stream, std::string_view fileName, Frames& frames) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
