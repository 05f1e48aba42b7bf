/*
 * Turns a bank's index stream into entries in two passes over the same bytes. The first pass
 * validates the entries and sums their sizes without keeping anything; only then are the count and
 * the sum reserved on the caller's token. The stream is then sought back to the first entry, and
 * the second pass reads and validates again while it builds the list. ValidateEntry serves both
 * passes and derives the channel, encoding and rate values that the second one stores.
 */
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankReader.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveNames.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankFormat.h"

#include <fmt/format.h>

#include <array>
#include <limits>
#include <unordered_set>

namespace Veltor::Tesk {

namespace SampleBankReaderDetail {

// Compares ASCII ranges directly, so the result does not depend on the locale, and bytes from 0x80
// up are refused.
bool IsNameCharacter(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

struct RawEntry {
    uint32_t Offset, Size, SampleRate, Flags, BlockAlign;
};

// The reads must stay in file order, as each one moves the stream on. These 20 bytes follow the
// 16-byte name and complete the 36 of an entry.
RawEntry ReadRawEntry(Stream& stream) {
    RawEntry raw{};
    raw.Offset = ReadUInt32(stream);
    raw.Size = ReadUInt32(stream);
    raw.SampleRate = ReadUInt32(stream);
    raw.Flags = ReadUInt32(stream);
    raw.BlockAlign = ReadUInt32(stream);
    return raw;
}

} // namespace SampleBankReaderDetail

using namespace SampleBankReaderDetail;

Common::LegacyFormatError SampleBankReader::FormatError(const std::string& message) {
    return ArchiveNames::FormatError(message);
}

Common::LegacyFormatError SampleBankReader::LimitError(const std::string& message) {
    return ArchiveNames::LimitError(message);
}

// Whole blocks give samplesPerBlock each, and a partial block gives what its bytes after the
// headers hold. With 1000 bytes, block align 256, one channel and 505 samples a block: 3 * 505 =
// 1515, the remaining 232 bytes give (232 - 4) * 2 + 1 = 457, in all 1972.
uint32_t ImaAdpcmSampleCount(int64_t size, uint32_t blockAlign, uint32_t channels, uint32_t samplesPerBlock) {
    if (blockAlign == 0) throw DivideByZeroError();
    const uint64_t bytes = static_cast<uint64_t>(size);
    uint64_t samples = bytes / blockAlign * samplesPerBlock;
    if (const uint64_t rest = bytes % blockAlign; rest != 0) {
        if (rest < 4ull * channels)
            throw SampleBankReader::FormatError(
                fmt::format("A partial IMA ADPCM block of {} bytes is shorter than its headers.", rest));
        // A byte holds two 4-bit samples, shared among the channels; the 1 is the sample stored in
        // the block header itself. The check above keeps this subtraction from wrapping.
        samples += (rest - 4ull * channels) * 2 / channels + 1;
    }
    if (samples > std::numeric_limits<uint32_t>::max())
        throw SampleBankReader::FormatError("An IMA ADPCM sample holds more than 2^32 samples.");
    return static_cast<uint32_t>(samples);
}

std::optional<std::string> SampleBankReader::ReadSampleName(Stream& stream, bool keep) {
    std::array<uint8_t, SampleBankFormat::NameBytes> bytes{};
    std::size_t filled = 0;
    // A stream may return fewer bytes than asked for, so this reads on until the field is full.
    while (filled < bytes.size()) {
        const int32_t read = stream.Read(std::span<uint8_t>(bytes).subspan(filled));
        if (read <= 0) throw FormatError("The sample bank index ends inside a sample name.");
        filled += static_cast<std::size_t>(read);
    }
    std::size_t end = 0;
    while (end < bytes.size() && bytes[end] != 0) ++end;
    // Without a NUL, end is 16 and is refused, which leaves names of 1 to 15 characters.
    if (end < 1 || end > 15) throw FormatError("A sample name of the bank is empty or not ended by NUL.");
    // The padding must be zero to the end of the field: "ab", NUL, "c" is refused.
    for (std::size_t i = end; i < bytes.size(); ++i)
        if (bytes[i] != 0) throw FormatError("A sample name of the bank is empty or not ended by NUL.");
    for (std::size_t i = 0; i < end; ++i)
        if (!IsNameCharacter(bytes[i]))
            throw FormatError("A sample name of the bank holds a character other than letters, digits, _ and -.");
    // The first pass still needs the field consumed and checked, but is spared the string.
    if (!keep) return std::nullopt;
    return ArchiveNames::Normalise(std::string(reinterpret_cast<const char*>(bytes.data()), end));
}

SampleEntryFormat SampleBankReader::ValidateEntry(uint32_t offset, uint32_t size, uint32_t sampleRate, uint32_t flags,
                                                  uint32_t blockAlign, int64_t dataLength,
                                                  const SampleBankLimits& limits) {
    if (size == 0 || sampleRate == 0) throw FormatError("A sample of the bank has no bytes or no sample rate.");
    if (size > limits.MaxSampleBytes)
        throw LimitError(
            fmt::format("A sample of {} bytes is larger than the limit of {}.", size, limits.MaxSampleBytes));
    // The sum is checked in 32 bits. Offset 0xFFFFFFF0 with size 0x20 would otherwise wrap to 0x10
    // and pass the test below; here it raises OverflowError. A sample may end exactly at
    // dataLength.
    const uint32_t end = CheckedAdd<uint32_t>(offset, size);
    if (end > dataLength)
        throw FormatError(fmt::format("A sample ends at {}, past the bank's {} bytes of data.", end, dataLength));

    SampleEntryFormat format;
    format.Channels = (flags & SampleBankFormat::StereoFlag) != 0 ? 2 : 1;
    const uint32_t channels = format.Channels;
    // With the stereo bit masked out, flags 6 and 7 are both PCM, and 8 and 9 both IMA ADPCM. Any
    // other bit set leads to the default case.
    switch (flags & ~SampleBankFormat::StereoFlag) {
    case SampleBankFormat::ImaAdpcmFlags: {
        format.Encoding = SampleEncoding::ImaAdpcm;
        // A block needs its 4 header bytes per channel and at least one byte more, so the minimum
        // is 5 for mono and 9 for stereo. This also keeps the subtraction below from wrapping.
        if (blockAlign >= 65536 || blockAlign < 4 * channels + 1)
            throw FormatError(fmt::format("The IMA ADPCM block align {} is out of range.", blockAlign));
        // A block align of 256 gives (256 - 4) * 2 + 1 = 505 samples in mono and (256 - 8) * 2 / 2
        // + 1 = 249 per channel in stereo.
        const uint32_t perBlock =
            CheckedAdd<uint32_t>(CheckedMultiply<uint32_t>(blockAlign - 4 * channels, 2) / channels, 1);
        // The largest count let through is 65535, so the cast to uint16_t loses nothing.
        if (perBlock - 1 >= 65535)
            throw FormatError(fmt::format("An IMA ADPCM block of {} samples is too long.", perBlock));
        format.SamplesPerBlock = static_cast<uint16_t>(perBlock);
        if (const uint32_t rest = size % blockAlign; rest != 0 && rest < 4 * channels)
            throw FormatError(fmt::format("A partial IMA ADPCM block of {} bytes is shorter than its headers.", rest));
        // The product is formed in 64 bits and the division rounds down: 22050 * 256 / 505 gives
        // 11177. A rate that rounds down to 0 is refused.
        const uint64_t byteRate = static_cast<uint64_t>(sampleRate) * blockAlign / perBlock;
        if (byteRate < 1 || byteRate > std::numeric_limits<uint32_t>::max())
            throw FormatError(fmt::format("The IMA ADPCM byte rate {} is out of range.", byteRate));
        format.ByteRate = static_cast<uint32_t>(byteRate);
        // Called only for its error when the count does not fit 32 bits; the count itself is
        // dropped.
        ImaAdpcmSampleCount(size, blockAlign, channels, perBlock);
        return format;
    }
    case SampleBankFormat::Pcm16Flags:
        format.Encoding = SampleEncoding::Pcm16;
        // PCM has no blocks, so its block align must be 0, and the size must be whole frames: 1002
        // bytes in stereo leave 2 over and are refused. SamplesPerBlock keeps its default of 0.
        if (blockAlign != 0 || size % (2 * channels) != 0)
            throw FormatError(fmt::format("A PCM sample of {} bytes with block align {} does not fit {} channel(s).",
                                          size, blockAlign, channels));
        format.ByteRate = CheckedMultiply<uint32_t>(2 * channels, sampleRate);
        return format;
    default:
        throw FormatError(fmt::format("The sample format {} is not supported.", flags & ~SampleBankFormat::StereoFlag));
    }
}

std::vector<SampleBankEntry> SampleBankReader::ReadIndex(Stream& index, int64_t indexLength, int64_t dataLength,
                                                         const SampleBankLimits& limits,
                                                         const Common::AccessToken& token,
                                                         std::optional<Common::AccessToken>& reservation) {
    if (indexLength <= 11) throw FormatError("The sample bank index is shorter than its header.");
    const std::vector<uint8_t> magic = ReadExactBytes(index, 4);
    const bool magicMatches =
        std::string_view(reinterpret_cast<const char*>(magic.data()), magic.size()) == SampleBankFormat::Magic;
    if (!magicMatches || ReadInt32(index) != SampleBankFormat::Version)
        throw FormatError("The file is no sample bank index of a known version.");
    const int32_t count = ReadInt32(index);
    if (count < 1) throw FormatError("The sample bank index lists no samples.");
    if (count > limits.MaxEntries)
        throw LimitError(
            fmt::format("The sample bank lists {} samples, more than the limit of {}.", count, limits.MaxEntries));
    // Three entries need 3 * 36 + 12 = 120 bytes. The limit is tested before the length, so an
    // oversized count is reported as a breached limit even when the length is wrong too.
    const int64_t header = CheckedAdd<int64_t>(CheckedMultiply<int64_t>(count, SampleBankFormat::EntryBytes),
                                               SampleBankFormat::HeaderBytes);
    if (header > limits.MaxIndexBytes)
        throw LimitError(fmt::format("The sample bank index of {} bytes is larger than the limit of {}.", header,
                                     limits.MaxIndexBytes));
    // The length must match exactly, so trailing bytes are refused as well as missing ones.
    if (header != indexLength)
        throw FormatError(fmt::format("The sample bank index is {} bytes long where its {} entries need {}.",
                                      indexLength, count, header));

    int64_t total = 0;
    for (int32_t i = 0; i < count; ++i) {
        token.Check();
        ReadSampleName(index, false);
        const RawEntry raw = ReadRawEntry(index);
        ValidateEntry(raw.Offset, raw.Size, raw.SampleRate, raw.Flags, raw.BlockAlign, dataLength, limits);
        total = CheckedAdd<int64_t>(total, raw.Size);
    }
    // Reserving comes after the whole index has passed and before the name set and entry list are
    // built. The reservation stays in the caller's optional even if the second pass throws.
    reservation.emplace(token.Reserve(count, total));

    // The seek is absolute, so the index must begin at position 0 of its stream.
    index.Seek(SampleBankFormat::HeaderBytes, SeekOrigin::Begin);
    std::unordered_set<std::string, ArchiveNames::NameHash, ArchiveNames::NameEqual> names;
    std::vector<SampleBankEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    int64_t second = 0;
    for (int32_t i = 0; i < count; ++i) {
        reservation->Check();
        // Dereferencing is sound because with keep set the method returns a name or throws.
        std::string name = *ReadSampleName(index, true);
        // Duplicates are judged by NameEqual on the name before its suffix is added.
        if (!names.insert(name).second)
            throw FormatError(fmt::format("The sample bank lists the sample '{}' twice.", name));
        const RawEntry raw = ReadRawEntry(index);
        const SampleEntryFormat format =
            ValidateEntry(raw.Offset, raw.Size, raw.SampleRate, raw.Flags, raw.BlockAlign, dataLength, limits);
        second = CheckedAdd<int64_t>(second, raw.Size);
        entries.emplace_back(name + std::string(SampleBankFormat::NameSuffix), raw.Offset, raw.Size, raw.SampleRate,
                             raw.Flags, raw.BlockAlign, format.Channels, format.Encoding, format.SamplesPerBlock,
                             format.ByteRate);
    }
    // The reservation was made for the first sum, so a second pass that adds up differently is
    // rejected.
    if (second != total) throw FormatError("The sample bank index changed while it was read.");
    return entries;
}

} // namespace Veltor::Tesk
