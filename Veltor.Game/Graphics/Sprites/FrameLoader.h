#pragma once

// One way of reading the frames of an image file. The content creates one
// object of every loader class it lists; the frame-loading functions ask
// them in turn and the first that accepts the file gives its frames.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Veltor {

class ImageFrame;
class Stream;

class FrameLoader {
public:
    using Frames = std::vector<std::shared_ptr<const ImageFrame>>;

    virtual ~FrameLoader() = default;

    // True with the file's frames when this loader reads the stream's kind;
    // false (frames untouched) when it does not. Data of its kind that is
    // broken raises.
    virtual bool TryParseFrames(Stream& stream, std::string_view fileName, Frames& frames) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<FrameLoader>("FrameLoader");
        return info;
    }
};

} // namespace Veltor
