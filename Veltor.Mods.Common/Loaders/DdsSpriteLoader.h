#pragma once

// Reads a DDS file as one frame (see DdsImage for the formats it expands). The probe reads the four magic bytes at the stream's position and puts the position back.

#include "Veltor.Game/Graphics/FrameLoader.h"
#include "Veltor.Game/Support/Object.h"
#include "Veltor.Game/Support/TypeIndexedSet.h"

#include <memory>
#include <string_view>

namespace Veltor::Common {

class DdsSpriteLoader final : public Object, public FrameLoader {
public:
    // Whether the stream holds a file of this kind at its position, which
    // it leaves unchanged (also when the stream ends first: false then).
    static bool IsDds(Stream& stream);

    // False, with frames and metadata empty and the position unchanged, for
    // another kind of file; true with the one frame otherwise (no metadata).
    // The decoder's errors pass on.
    bool TryParseSprite(Stream& stream, std::string_view fileName, Frames& frames,
                        std::unique_ptr<TypeIndexedSet>& metadata);
    bool TryParseFrames(Stream& stream, std::string_view fileName, Frames& frames) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
