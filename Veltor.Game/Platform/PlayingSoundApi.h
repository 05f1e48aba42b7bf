#pragma once

#include "Veltor.Game/Primitives/Int3Position.h"

namespace Veltor {

// One sound started by a SoundOutputApi.
class PlayingSoundApi {
public:
    virtual ~PlayingSoundApi() = default;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float PositionSeconds() const = 0;
    // True once it has run out or was stopped.
    virtual bool Finished() const = 0;
    virtual void MoveTo(Int3Position position) = 0;
};

} // namespace Veltor
