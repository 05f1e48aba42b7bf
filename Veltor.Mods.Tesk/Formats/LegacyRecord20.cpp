/*
 * Reads the fields in their stored order, which must not change, as each read starts where the
 * last one ended.
 */
#include "Veltor.Mods.Tesk/Formats/LegacyRecord20.h"

#include "Veltor.Game/Support/Streams/StreamHelpers.h"

namespace Veltor::Tesk {

LegacyRecord20 LegacyRecord20::Read(Stream& stream) {
    LegacyRecord20 record;
    record.Name = ReadFixedText(stream, NameLength);
    record.ValueA = ReadUInt16(stream);
    record.ValueB = ReadUInt16(stream);
    record.ValueC = ReadUInt16(stream);
    return record;
}

// A read that throws leaves the old values in place.
void LegacyRecord20::ReadFrom(Stream& stream) { *this = Read(stream); }

} // namespace Veltor::Tesk
