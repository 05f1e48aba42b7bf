#pragma once

// Opens the first game's archives and sample banks into their in-memory
// tables, for the owner of an access token: an archive from its raw index
// entries (ordered by their place in the data area, named where the index
// names them), a sample bank by reading and validating its index.

#include "Veltor.Mods.Common/LegacyFormats/AccessToken.h"
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveEntryConversion.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankLimits.h"

#include <memory>
#include <span>
#include <string>
#include <unordered_map>

namespace Veltor {
class SharedStreamSegment;
class Stream;
} // namespace Veltor

namespace Veltor::Tesk {

class OpenArchive;
class SampleBank;

struct LegacyArchiveOpener {
    // The conversion's OverflowError; the archive's errors.
    static std::unique_ptr<OpenArchive>
    OpenArchiveFromIndex(std::span<const RawArchiveIndexEntry> index,
                         std::shared_ptr<const std::unordered_map<uint32_t, std::string>> names, int64_t dataStart,
                         std::shared_ptr<SharedStreamSegment> dataStream, const Common::AccessToken& owner);
    // The index's errors (SampleBankReader::ReadIndex); the index stream
    // stays the caller's.
    static std::unique_ptr<SampleBank> OpenSampleBank(Stream& index, std::shared_ptr<SharedStreamSegment> dataStream,
                                                      const SampleBankLimits& limits, const Common::AccessToken& owner);
};

} // namespace Veltor::Tesk
