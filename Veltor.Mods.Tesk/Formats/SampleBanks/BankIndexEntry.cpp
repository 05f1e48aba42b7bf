/*
 * Decodes one index entry straight from the stream, field by field in stored order, and formats it
 * for listing.
 */
#include "Veltor.Mods.Tesk/Formats/SampleBanks/BankIndexEntry.h"

#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Veltor::Tesk {

BankIndexEntry::BankIndexEntry(Stream& stream) {
    const std::vector<uint8_t> name = ReadExactBytes(stream, SampleBankFormat::NameBytes);
    // A name that fills its field has no NUL; end is then the field's end and all its bytes are
    // kept.
    const auto end = std::find(name.begin(), name.end(), uint8_t{0});
    Name = std::string(name.begin(), end) + std::string(SampleBankFormat::NameSuffix);
    Offset = ReadUInt32(stream);
    Size = ReadUInt32(stream);
    SampleRate = ReadUInt32(stream);
    Flags = ReadUInt32(stream);
    BlockAlign = ReadUInt32(stream);
}

std::string BankIndexEntry::Describe() const {
    // Offset and size are zero-padded to eight hex digits: a size of 1024 shows as 00000400.
    return fmt::format("{}{}{:08X}{}{:08X}", Name, SampleBankFormat::OffsetSeparator, Offset,
                       SampleBankFormat::SizeSeparator, Size);
}

} // namespace Veltor::Tesk
