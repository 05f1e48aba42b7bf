#pragma once

// The shape of a loader whose files hold one image each: a probe at the
// stream's position that puts the position back, then one frame decoded
// from there. Refused files leave frames and metadata empty; these loaders
// give no metadata.

#include "Veltor.Game/Graphics/Sprites/FrameLoader.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include <memory>
#include <string_view>

namespace Veltor::Common {

class OneFrameSpriteLoader : public Object, public FrameLoader {
public:
    // False for another kind of file (position unchanged); true with the
    // one frame otherwise. The decoder's errors pass on.
    bool TryParseSprite(Stream& stream, std::string_view fileName, Frames& frames,
                        std::unique_ptr<TypeIndexedSet>& metadata);
    bool TryParseFrames(Stream& stream, std::string_view fileName, Frames& frames) override;

protected:
    OneFrameSpriteLoader() = default;

    virtual bool Accepts(Stream& stream) const = 0;
    virtual std::shared_ptr<const ImageFrame> DecodeFrame(Stream& stream) const = 0;
};

} // namespace Veltor::Common
