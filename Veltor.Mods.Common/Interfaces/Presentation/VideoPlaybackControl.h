#pragma once

// What code below the user interface may do with a video player control:
// open a video of the content by name, play it, or load and play it in one
// step. Each completion runs once, on the game thread.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <string_view>

namespace Veltor::Common {

class VideoPlaybackControl {
public:
    using Completion = std::function<void()>;

    virtual ~VideoPlaybackControl() = default;
    // The content's errors for a missing or unreadable video.
    virtual void Load(std::string_view name) = 0;
    virtual void Play(Completion finished) = 0;
    // The completion also runs when the load fails or a later one
    // supersedes it.
    virtual void LoadThen(std::string_view name, Completion finished) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<VideoPlaybackControl>("VideoPlaybackControl");
        return info;
    }
};

} // namespace Veltor::Common
