/*
 * Computes an archive id from a name's bytes exactly as given, with no change of case or
 * separators.
 */
#include "Veltor.Mods.Common/LegacyFormats/ArchiveNameHash.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>
#include <zlib.h>

#include <bit>

namespace Veltor::Common {

uint32_t ArchiveNameHash(std::string_view name, int32_t hashType) {
    switch (hashType) {
    case 0: {
        uint32_t hash = 0;
        // The cast stops bytes from 0x80 up being sign-extended where char is signed. For "ab":
        // 97, then 97 * 32 + 98 = 3202.
        for (char c : name) hash = std::rotl(hash, 5) + static_cast<uint8_t>(c);
        return hash;
    }
    case 1:
        return static_cast<uint32_t>(
            crc32_z(0, reinterpret_cast<const Bytef*>(name.data()), static_cast<z_size_t>(name.size())));
    default:
        throw ArgumentOutOfRangeError("hashType",
                                      fmt::format("The archive name hash type {} is neither 0 nor 1.", hashType));
    }
}

} // namespace Veltor::Common
