#pragma once

// The loaders of the tile template file and the tile file: one frame a tile
// (OptionalSourceViewA and OptionalSourceViewB), an empty frame for a tile
// the file marks empty. The original headers are not known here; both files
// use our own layout, behind a tag of four bytes:
//
//   tag, uint16 tile width, uint16 tile height, uint16 tile count, one byte a
//   tile (0xFF empty, else the number of its image), then the images of
//   width x height palette indices each, back to back.

#include "Veltor.Game/Graphics/Sprites/FrameLoader.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string_view>

namespace Veltor::Tesk {

class TileTemplateFileLoader final : public Object, public FrameLoader {
public:
    static constexpr std::string_view Tag = "VTTM";

    // False with nothing read unless the stream starts with the tag; the
    // frames otherwise. EndOfStreamError when the stream ends inside the
    // header; InvalidDataError for sizes beyond the sheet image limits or a
    // tile whose image is not in the file.
    bool TryParseFrames(Stream& stream, std::string_view fileName, Frames& frames) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class TileFileLoader final : public Object, public FrameLoader {
public:
    static constexpr std::string_view Tag = "VTTL";

    // As TileTemplateFileLoader::TryParseFrames, for its own tag.
    bool TryParseFrames(Stream& stream, std::string_view fileName, Frames& frames) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
