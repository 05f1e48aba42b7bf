#pragma once

// One playing source of the software mixer. The data is shared with the
// sound source it came from and read in place. The output writes volume,
// paused and loop from the game thread while the mixing thread reads them,
// hence the atomics; the cursor and stop flag belong to the mixer's lock.

#include "Veltor.Game/Primitives/Int3Position.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {

struct SoundSourceRecord {
    std::shared_ptr<const std::vector<uint8_t>> Data;
    int32_t Channels = 0;
    int32_t SampleBits = 0;
    int32_t SampleRate = 0;
    int32_t BytesPerSample = 0;
    // In source frames.
    std::atomic<double> Cursor{0.0};
    bool StopRequested = false;
    bool IgnoreDistance = false;
    Int3Position Position;
    std::atomic<bool> Loop{false};
    std::atomic<bool> Paused{false};
    std::atomic<bool> Finished{false};
    std::atomic<float> Volume{1.0f};
};

} // namespace Veltor
