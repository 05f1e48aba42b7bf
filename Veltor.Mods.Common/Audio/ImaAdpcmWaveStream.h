#pragma once

// The samples of an IMA ADPCM wave file. Each block opens with a predictor
// and a step index per channel, then groups of four code bytes per channel
// (eight samples each), interleaved by channel on output. The output stops
// at the sample count of the fact chunk; a file without one plays every
// sample of its blocks.

#include "Veltor.Mods.Common/Audio/WaveBlockStream.h"

#include <vector>

namespace Veltor::Common {

class ImaAdpcmWaveStream final : public WaveBlockStream {
public:
    // factSamples: the samples per channel, or -1 when the file gives none.
    ImaAdpcmWaveStream(SoundBytes data, int32_t blockAlign, int32_t channels, int32_t factSamples);

protected:
    // ContentError naming a step index above 88.
    void DecodeBlock() override;
    bool MoreToCome() const override { return totalBytes_ < 0 || produced_ < totalBytes_; }

private:
    void Emit(std::span<const uint8_t> bytes);

    std::vector<int32_t> predictor_;
    std::vector<int32_t> stepIndex_;
    std::vector<uint8_t> interleaved_;
    int64_t totalBytes_;
    int64_t produced_ = 0;
};

} // namespace Veltor::Common
