#pragma once

#include "Veltor.Game/Platform/PlayingSoundApi.h"

namespace Veltor {

// A sound of the silent output. It keeps the volume it is given, has no
// position in time and never finishes, so nothing may wait for its end.
class SilentPlayingSound final : public PlayingSoundApi {
public:
    float Volume() const override { return volume_; }
    void SetVolume(float volume) override { volume_ = volume; }
    float PositionSeconds() const override { return 0.0f; }
    bool Finished() const override { return false; }
    void MoveTo(Int3Position) override {}

private:
    float volume_ = 0.0f;
};

} // namespace Veltor
