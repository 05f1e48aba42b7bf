#pragma once

// Reads a binary sheet of 8-bit palette-indexed frames: a header (a zero
// word, canvas width and height, frame count), 24-byte frame headers, and
// per frame raw, fixed-length or zero-run coded rows at an absolute data
// offset. The format has no magic number: the probe checks the header's
// structure instead (see IsShapeSheet).

#include "Veltor.Game/Graphics/Sprites/FrameLoader.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include <memory>
#include <string_view>

namespace Veltor::Common {

class ShapeSheetLoader final : public Object, public FrameLoader {
public:
    static constexpr int32_t FrameHeaderBytes = 24;

    // Whether the stream's header has the sheet's structure: a zero word, a
    // frame table that fits the stream, and a first frame with pixels whose
    // encoding is below 4 (or only empty frames, none of encoding 0). The
    // position is left unchanged, also when the stream is too short.
    static bool IsShapeSheet(Stream& stream);

    // The frames in file order; the position is restored afterwards.
    static Frames ReadFrames(Stream& stream);

    // False with nothing read for another kind of file; true with the
    // frames otherwise (no metadata). A broken sheet raises (see
    // ShapeSheetFrame).
    bool TryParseSprite(Stream& stream, std::string_view fileName, Frames& frames,
                        std::unique_ptr<TypeIndexedSet>& metadata);
    bool TryParseFrames(Stream& stream, std::string_view fileName, Frames& frames) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
