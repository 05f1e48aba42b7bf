#pragma once

#include "Veltor.Game/Platform/SoundSourceApi.h"

namespace Veltor {

// What the silent output makes of sound data: nothing is kept.
class SilentSoundSource final : public SoundSourceApi {
public:
    void Dispose() override {}
};

} // namespace Veltor
