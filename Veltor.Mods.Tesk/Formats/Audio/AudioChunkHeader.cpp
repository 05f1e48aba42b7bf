/*
 * Reads the two sizes and the id in stored order, leaving the stream at the chunk's first data
 * byte.
 */
#include "Veltor.Mods.Tesk/Formats/Audio/AudioChunkHeader.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

AudioChunkHeader AudioChunkHeader::Read(Stream& stream) {
    AudioChunkHeader header;
    header.StoredSize = ReadUInt16(stream);
    header.OutputSize = ReadUInt16(stream);
    // Checked before a caller can use either size, so a misplaced read stops here.
    if (const uint32_t id = ReadUInt32(stream); id != ChunkId)
        throw InvalidDataError(fmt::format("A sound chunk has the id {:08X}, not {:08X}.", id, ChunkId));
    return header;
}

} // namespace Veltor::Tesk
