#pragma once

// Reads a PNG file as a sprite sheet. Its frames are cut out by rectangles
// its text entries give ("Frame[0]: x,y,w,h;ox,oy", "Frame[1]: ...", from
// 0 without a gap), or else by a regular grid ("FrameSize: w,h" and/or
// "FrameAmount: n", "Offset: x,y" for every frame); a sheet with none of
// them is one frame. The text entries and, for a palette image, its palette
// come with the frames as metadata.

#include "Veltor.Game/Graphics/Sprites/FrameLoader.h"
#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class RawImage;
}

namespace Veltor::Common {

class PngSheetLoader final : public Object, public FrameLoader {
public:
    static constexpr std::string_view FrameKeyPrefix = "Frame[";
    static constexpr std::string_view FrameKeySuffix = "]";
    static constexpr std::string_view FrameSizeKey = "FrameSize";
    static constexpr std::string_view FrameCountKey = "FrameAmount";
    static constexpr std::string_view OffsetKey = "Offset";

    using Regions = std::pair<std::vector<IntRect>, std::vector<Float2Vector>>;

    // False, with nothing read past the signature, when the stream holds
    // no PNG. The reader's errors pass on; InvalidDataError for a frame
    // outside the image or a grid that does not fit it; DivideByZeroError
    // for a frame size or count of 0.
    bool TryParseSprite(Stream& stream, std::string_view fileName, Frames& frames,
                        std::unique_ptr<TypeIndexedSet>& metadata);
    bool TryParseFrames(Stream& stream, std::string_view fileName, Frames& frames) override;

    static Regions RegionsFromFrameKeys(const RawImage& png);
    static Regions RegionsFromGrid(const RawImage& png);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
