#pragma once

// The 32-bit ids under which legacy archives list their files: a hash of the
// file name's UTF-8 bytes, of one of two types. Type 1 is the zlib CRC-32 of
// the bytes. Type 0 is our own rotate-and-add hash (each byte added to the
// running value rotated left by 5 bits); the original games' type-0 hash is
// not known here, so archives that use it resolve no names yet.

#include <cstdint>
#include <string_view>

namespace Veltor::Common {

// ArgumentOutOfRangeError ("hashType") for a type other than 0 and 1.
uint32_t ArchiveNameHash(std::string_view name, int32_t hashType);

} // namespace Veltor::Common
