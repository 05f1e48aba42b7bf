/*
 * Checks a whole index stream from the outside in: its abilities, its length, the magic, the
 * version and the count, and only then builds the entries. The count must account for the length
 * exactly, so neither missing nor trailing bytes are accepted.
 */
#include "Veltor.Mods.Tesk/Formats/SampleBanks/BankIndex.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankFormat.h"

#include <fmt/format.h>

#include <string>

namespace Veltor::Tesk {

BankIndex BankIndex::Read(Stream* stream) {
    if (stream == nullptr) throw ArgumentNullError("stream");
    if (!stream->CanRead() || !stream->CanSeek())
        throw InvalidDataError("A sample bank index must be read from a stream that reads and seeks.");
    const int64_t length = stream->Length();
    if (length < SampleBankFormat::HeaderBytes || length > MaxBytes)
        throw InvalidDataError(
            fmt::format("A sample bank index of {} bytes is outside 12 to {} bytes.", length, MaxBytes));
    // The length covers the whole stream, so reading starts at its beginning wherever the caller
    // left the position.
    stream->Seek(0, SeekOrigin::Begin);
    const std::vector<uint8_t> magic = ReadExactBytes(*stream, 4);
    const std::string read(magic.begin(), magic.end());
    if (read != SampleBankFormat::Magic)
        throw InvalidDataError(
            fmt::format("The sample bank index starts with '{}', not '{}'.", read, SampleBankFormat::Magic));
    if (const int32_t version = ReadInt32(*stream); version != SampleBankFormat::Version)
        throw InvalidDataError(
            fmt::format("The sample bank index has the version {}, not {}.", version, SampleBankFormat::Version));
    BankIndex index;
    index.Count = ReadInt32(*stream);
    // The range is tested before the count is used. Two entries need 2 * 36 + 12 = 84 bytes; the
    // product is taken in 64 bits.
    if (index.Count < 1 || index.Count > MaxEntries ||
        int64_t{index.Count} * SampleBankFormat::EntryBytes + SampleBankFormat::HeaderBytes != length)
        throw InvalidDataError(fmt::format("The sample bank index lists {} entries in {} bytes.", index.Count, length));
    index.Entries.reserve(static_cast<std::size_t>(index.Count));
    // Each entry's constructor reads from where the one before it stopped.
    for (int32_t i = 0; i < index.Count; ++i) index.Entries.emplace_back(*stream);
    return index;
}

} // namespace Veltor::Tesk
