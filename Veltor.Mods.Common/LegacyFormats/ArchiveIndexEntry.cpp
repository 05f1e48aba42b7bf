/*
 * Reads an entry's three words in file order; each call advances the stream, so the statements
 * cannot be swapped.
 */
#include "Veltor.Mods.Common/LegacyFormats/ArchiveIndexEntry.h"

#include "Veltor.Game/Support/Streams/StreamHelpers.h"

namespace Veltor::Common {

ArchiveIndexEntry ArchiveIndexEntry::Read(Stream& stream) {
    ArchiveIndexEntry entry;
    entry.Id = ReadUInt32(stream);
    entry.Offset = ReadUInt32(stream);
    entry.Length = ReadUInt32(stream);
    return entry;
}

} // namespace Veltor::Common
