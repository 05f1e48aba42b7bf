#pragma once

#include <cstdint>

namespace Veltor::Tesk {

// How a sample bank stores a sample's audio.
enum class SampleEncoding : int32_t {
    Pcm16 = 0,
    ImaAdpcm = 1,
};

} // namespace Veltor::Tesk
