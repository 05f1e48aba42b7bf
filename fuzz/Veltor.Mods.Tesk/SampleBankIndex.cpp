// Arbitrary bytes as a sample bank: the first four bytes give the data
// file's length and the limits' scale, the rest is the index. The checked
// reader gives entries or a legacy format error (or a checked sum's
// overflow); each entry it gives lies inside the data and makes a wave
// header of its own format. The plain reader gives entries or an invalid
// data error, and names pass or fail the archive name rules cleanly.

#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/LegacyFormats/AccessToken.h"
#include "Veltor.Mods.Common/LegacyFormats/LegacyFormatError.h"
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveNames.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/BankIndex.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/DelegateBoundHolder.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankReader.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using SampleBankErrors = Fuzzing::ErrorKinds<Common::LegacyFormatError, OverflowError, EndOfStreamError>;
using PlainIndexErrors = Fuzzing::ErrorKinds<InvalidDataError, EndOfStreamError>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const int64_t dataLength = int64_t{data[0] | data[1] << 8} * 64;
    Tesk::SampleBankLimits limits;
    limits.MaxEntries = 1 + data[2];
    limits.MaxSampleBytes = int64_t{1 + data[3]} * 256;
    const std::vector<uint8_t> index(data + 4, data + size);

    Common::AccessToken token(
        PackageReadContext(std::stop_token{}, PackageReadGuard::AllowAll(), 4, 1 << 20, int64_t{1} << 40));
    std::optional<Common::AccessToken> reservation;
    Fuzzing::Attempt<SampleBankErrors>([&] {
        MemoryStream stream(index, false);
        const std::vector<Tesk::SampleBankEntry> entries = Tesk::SampleBankReader::ReadIndex(
            stream, static_cast<int64_t>(index.size()), dataLength, limits, token, reservation);
        Fuzzing::Check(!entries.empty() && static_cast<int32_t>(entries.size()) <= limits.MaxEntries);
        for (const Tesk::SampleBankEntry& entry : entries) {
            Fuzzing::Check(entry.Offset + entry.Size <= dataLength && entry.Size <= limits.MaxSampleBytes);
            const int64_t header = Tesk::DelegateBoundHolder::BuildWaveHeader(entry)->Length();
            Fuzzing::Check(header == (entry.Encoding == Tesk::SampleEncoding::ImaAdpcm ? 60 : 44));
        }
    });

    Fuzzing::Attempt<PlainIndexErrors>([&] {
        MemoryStream stream(index, false);
        const Tesk::BankIndex plain = Tesk::BankIndex::Read(&stream);
        Fuzzing::Check(plain.Count == static_cast<int32_t>(plain.Entries.size()));
    });

    Fuzzing::Attempt<Fuzzing::ErrorKinds<Common::LegacyFormatError>>([&] {
        const std::string name(reinterpret_cast<const char*>(index.data()), std::min<std::size_t>(index.size(), 40));
        Fuzzing::Check(Tesk::ArchiveNames::ValidateName(name) == name);
    });
    return 0;
}
