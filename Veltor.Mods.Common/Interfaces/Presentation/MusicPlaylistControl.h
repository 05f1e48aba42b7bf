#pragma once

// What the simulation side may do with the world's music playlist, which
// the player's side keeps: play a track with a completion of its own, stop,
// choose the background track and step through the listed tracks.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <memory>

namespace Veltor {
class MusicTrack;
}

namespace Veltor::Common {

class MusicPlaylistControl {
public:
    using Track = std::shared_ptr<const MusicTrack>;

    virtual ~MusicPlaylistControl() = default;
    // Whether any playable music is installed; without it nothing plays.
    virtual bool MusicInstalled() const noexcept = 0;
    // The track after (or before) the current one; none when there is none.
    virtual Track NextTrack(bool backwards) const = 0;
    // Nothing for no track.
    virtual void Play(Track track, std::function<void()> finished) = 0;
    // The background track, if any, takes over.
    virtual void Stop() = 0;
    // While the background track plays, the new one (or silence) takes over
    // at once.
    virtual void SetFallback(Track track) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<MusicPlaylistControl>("MusicPlaylistControl");
        return info;
    }
};

} // namespace Veltor::Common
