#pragma once

// The samples of a Microsoft ADPCM wave file. Each block opens with a
// predictor index, a delta and two samples per channel, then one code byte
// per two samples (channel 0 in the high four bits).

#include "Veltor.Mods.Common/Audio/WaveBlockStream.h"

namespace Veltor::Common {

class MsAdpcmWaveStream final : public WaveBlockStream {
public:
    MsAdpcmWaveStream(SoundBytes data, int32_t blockAlign, int32_t channels);

protected:
    // ContentError naming a predictor index of 7 or more.
    void DecodeBlock() override;
};

} // namespace Veltor::Common
