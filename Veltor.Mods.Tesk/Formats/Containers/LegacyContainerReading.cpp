/*
 * Reads big-endian words and limits reservations by the bytes a stream still holds.
 */
#include "Veltor.Mods.Tesk/Formats/Containers/LegacyContainerReading.h"

#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <algorithm>
#include <array>

namespace Veltor::Tesk {

uint32_t ReadUInt32BigEndian(Stream& stream) {
    std::array<uint8_t, 4> bytes{};
    FillExactly(stream, bytes);
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | uint32_t{bytes[3]};
}

// With 100 bytes left and entries of 20, a count of 1000 gives 5. A position past the end gives 0;
// entryBytes must be positive.
std::size_t ContainerReserve(Stream& stream, uint32_t count, int32_t entryBytes) {
    const int64_t left = std::max<int64_t>(stream.Length() - stream.Position(), 0);
    return static_cast<std::size_t>(std::min<int64_t>(count, left / entryBytes));
}

} // namespace Veltor::Tesk
