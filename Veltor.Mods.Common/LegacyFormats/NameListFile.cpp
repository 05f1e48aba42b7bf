/*
 * Reads a counted list of length-prefixed names in one pass, checking the stream's remaining size
 * and the stated count before it reserves memory.
 */
#include "Veltor.Mods.Common/LegacyFormats/NameListFile.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

NameListFile::NameListFile(Stream& stream) {
    // Measured before the count is read, which is why four bytes come off again for the
    // reservation.
    const int64_t remaining = stream.Length() - stream.Position();
    if (remaining > MaxBytes)
        throw InvalidDataError(
            fmt::format("The archive's name list has {} bytes; at most {} are read.", remaining, MaxBytes));
    const uint32_t count = ReadUInt32(stream);
    // A count under the limit may still promise too much: 60000 names in 10 remaining bytes
    // reserve room for only 3.
    if (count > MaxNames)
        throw InvalidDataError(
            fmt::format("The archive's name list has {} names; at most {} are read.", count, MaxNames));
    // Each name takes at least its two count bytes.
    names_.reserve(std::min<std::size_t>(count, static_cast<std::size_t>(std::max<int64_t>(remaining - 4, 0) / 2)));
    for (uint32_t i = 0; i < count; ++i) names_.push_back(ReadUtf8String(stream, ReadUInt16(stream)));
}

} // namespace Veltor::Common
