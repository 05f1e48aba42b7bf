#pragma once

// The bytes of a wave file's data chunk, read once when the header is, and
// shared by every sample stream of the sound so that each plays on its own.

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor::Common {

using WaveData = std::shared_ptr<const std::vector<uint8_t>>;

} // namespace Veltor::Common
