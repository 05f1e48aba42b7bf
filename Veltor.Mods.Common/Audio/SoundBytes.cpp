/*
 * Gathers the stream in chunks of 16384 bytes until a read gives nothing more; a stream already at
 * its end yields an empty vector, not null.
 */
#include "Veltor.Mods.Common/Audio/SoundBytes.h"

#include "Veltor.Game/Support/Streams/Stream.h"

#include <array>

namespace Veltor::Common {

SoundBytes ReadSoundBytes(Stream& stream) {
    std::vector<uint8_t> bytes;
    std::array<uint8_t, 16384> chunk{};
    for (int32_t n = stream.Read(chunk); n > 0; n = stream.Read(chunk))
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
    return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

} // namespace Veltor::Common
