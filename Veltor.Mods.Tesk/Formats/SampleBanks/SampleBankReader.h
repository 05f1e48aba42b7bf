#pragma once

// Reads and validates a sample bank's index: a 12-byte header (magic,
// version 2, entry count) and 36-byte entries (a 16-byte NUL-padded name,
// then offset, size, sample rate, flags and block align), each checked
// against the caller's limits and the data file's length. Malformed data is
// a kind-0 LegacyFormatError, a breached limit kind 1; checked sums raise
// OverflowError. A failure returns no entries.

#include "Veltor.Mods.Common/LegacyFormats/AccessToken.h"
#include "Veltor.Mods.Common/LegacyFormats/LegacyFormatError.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankEntry.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankLimits.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleEncoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

// The format values an entry's stored values give.
struct SampleEntryFormat {
    uint32_t Channels = 1;
    SampleEncoding Encoding = SampleEncoding::Pcm16;
    uint16_t SamplesPerBlock = 0;
    uint32_t ByteRate = 0;
};

// The samples in `size` bytes of IMA ADPCM: whole blocks, then a partial
// last block. A partial block shorter than its headers, or a count past 32
// bits, is malformed; DivideByZeroError for a block align of 0.
uint32_t ImaAdpcmSampleCount(int64_t size, uint32_t blockAlign, uint32_t channels, uint32_t samplesPerBlock);

class SampleBankReader {
public:
    // The whole index, in file order; the index stream stays open and must
    // seek. The token is checked before each entry; the entries and their
    // bytes are then reserved on it (the reservation is stored in
    // `reservation`) and the second pass checks the reservation.
    static std::vector<SampleBankEntry> ReadIndex(Stream& index, int64_t indexLength, int64_t dataLength,
                                                  const SampleBankLimits& limits, const Common::AccessToken& token,
                                                  std::optional<Common::AccessToken>& reservation);
    // One 16-byte name field, checked; with keep, the normalised name.
    static std::optional<std::string> ReadSampleName(Stream& stream, bool keep);
    static SampleEntryFormat ValidateEntry(uint32_t offset, uint32_t size, uint32_t sampleRate, uint32_t flags,
                                           uint32_t blockAlign, int64_t dataLength, const SampleBankLimits& limits);

    static Common::LegacyFormatError FormatError(const std::string& message);
    static Common::LegacyFormatError LimitError(const std::string& message);
};

} // namespace Veltor::Tesk
