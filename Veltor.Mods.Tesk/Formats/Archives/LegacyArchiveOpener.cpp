/*
 * Builds the in-memory tables of archives and sample banks from their indexes. Both paths complete
 * the list of entries before they hand it over with the data stream and the owner's token, so an
 * index that fails to convert or read yields no object.
 */
#include "Veltor.Mods.Tesk/Formats/Archives/LegacyArchiveOpener.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/SharedStreamSegment.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Mods.Tesk/Formats/Archives/OpenArchive.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBank.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankReader.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Veltor::Tesk {

std::unique_ptr<OpenArchive> LegacyArchiveOpener::OpenArchiveFromIndex(
    std::span<const RawArchiveIndexEntry> index, std::shared_ptr<const std::unordered_map<uint32_t, std::string>> names,
    int64_t dataStart, std::shared_ptr<SharedStreamSegment> dataStream, const Common::AccessToken& owner) {
    std::vector<RawArchiveIndexEntry> ordered(index.begin(), index.end());
    // The sort works on a copy and leaves the caller's index as it was. Being stable, it keeps
    // entries with equal offsets in index order: 40, 8, 8 becomes 8, 8, 40 with the two 8s as
    // listed.
    std::ranges::stable_sort(ordered, {}, &ArchiveEntryConversion::RelativeOffset);
    const ArchiveEntryConversion convert{std::move(names), dataStart};
    std::vector<ArchiveEntry> entries;
    entries.reserve(ordered.size());
    for (const RawArchiveIndexEntry& raw : ordered) entries.push_back(convert(raw));
    return std::make_unique<OpenArchive>(std::move(entries), std::move(dataStream), owner);
}

std::unique_ptr<SampleBank> LegacyArchiveOpener::OpenSampleBank(Stream& index,
                                                                std::shared_ptr<SharedStreamSegment> dataStream,
                                                                const SampleBankLimits& limits,
                                                                const Common::AccessToken& owner) {
    // Tested here because the data stream's length is needed before the bank is made.
    if (dataStream == nullptr) throw ArgumentNullError("dataStream");
    // Kept until the bank is built, then dropped on return; the bank does not receive it.
    std::optional<Common::AccessToken> reservation;
    std::vector<SampleBankEntry> entries =
        SampleBankReader::ReadIndex(index, index.Length(), dataStream->Length(), limits, owner, reservation);
    return std::make_unique<SampleBank>(std::move(entries), std::move(dataStream), owner);
}

} // namespace Veltor::Tesk
