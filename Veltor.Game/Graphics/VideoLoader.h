#pragma once

// One way of reading a video file. The content creates one object of every
// video loader class its manifest lists; LoadVideo asks them in turn, each
// with the stream at position 0, and the first that recognises the data
// wins.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>
#include <span>

namespace Veltor {

class Stream;
class VideoDecoder;

class VideoLoader {
public:
    virtual ~VideoLoader() = default;

    // The decoder of the stream when this loader reads its kind, else null
    // (the stream may have moved). withAudio: the audio track is decoded
    // too. Data of its kind that is broken raises a ContentError.
    virtual std::unique_ptr<VideoDecoder> TryLoadVideo(Stream& stream, bool withAudio) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<VideoLoader>("VideoLoader");
        return info;
    }
};

// The decoder of the first loader (of those that are VideoLoaders) that
// reads the stream. ContentError when none does.
std::unique_ptr<VideoDecoder> LoadVideo(Stream& stream, bool withAudio,
                                        std::span<const std::unique_ptr<Object>> loaders);

} // namespace Veltor
