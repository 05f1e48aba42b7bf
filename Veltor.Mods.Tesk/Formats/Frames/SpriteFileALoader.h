#pragma once

// Reads sprite file A (see LegacySpriteFile for the layout) as frames of
// palette indices. The file has no signature: the probe checks the header's
// structure instead.

#include "Veltor.Game/Graphics/Sprites/FrameLoader.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string_view>

namespace Veltor::Tesk {

class SpriteFileALoader final : public Object, public FrameLoader {
public:
    // False with nothing read for another kind of file; true with the
    // frames, one SpriteFileAFrame each in file order, otherwise. A broken
    // frame raises (see SpriteFileAFrame::Read) and gives no frames.
    bool TryParseFrames(Stream& stream, std::string_view fileName, Frames& frames) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
