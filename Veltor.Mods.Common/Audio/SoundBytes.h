#pragma once

// The bytes of a sound file (or of its data chunk), read once when the
// sound is recognised and shared by every sample stream of the sound, so
// that each plays on its own after the file is closed.

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {
class Stream;
}

namespace Veltor::Common {

using SoundBytes = std::shared_ptr<const std::vector<uint8_t>>;

// The bytes from the stream's position to its end.
SoundBytes ReadSoundBytes(Stream& stream);

} // namespace Veltor::Common
