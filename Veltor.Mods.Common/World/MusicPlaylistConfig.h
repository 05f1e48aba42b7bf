#pragma once

// Put on the world descriptor, decides the world's music: the track to open
// with, the background track (FallbackMutable lets the user's
// SilenceFallbackMusic keep it quiet), the end-of-match tracks, and whether
// world sounds are muted while the world exists. Names are those of the
// rule set's music table; all are optional.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>

namespace Veltor::Common {

class MusicPlaylistConfig final : public ComponentConfig {
public:
    std::string OpeningTrack;
    std::string WinTrack;
    std::string LossTrack;
    std::string FallbackTrack;
    bool FallbackMutable = false;
    bool SilenceWorldSounds = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
