#pragma once

// What the legacy container readers share: big-endian words, and the room a
// count may reserve in a dictionary (never more entries than the bytes left
// in the stream can hold, whatever the count says).

#include <cstddef>
#include <cstdint>

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

uint32_t ReadUInt32BigEndian(Stream& stream);

// At most `count`, and at most as many entries of `entryBytes` each as the
// stream has bytes left after its position.
std::size_t ContainerReserve(Stream& stream, uint32_t count, int32_t entryBytes);

} // namespace Veltor::Tesk
