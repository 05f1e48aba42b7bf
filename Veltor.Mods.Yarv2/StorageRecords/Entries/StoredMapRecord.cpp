/*
 * Builds, compares, hashes and prints the record of one stored map. Create is where a filled
 * record comes from: it checks the plain arguments, measures the summary again, and only then
 * fills a new object, which leaves as a shared pointer to const. The other methods read the filled
 * fields and rely on Create having refused a null summary.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/StoredMapRecord.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordHash.h"

#include "Veltor.Mods.Yarv2/StorageValues/MapSummary.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordFootprint.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::shared_ptr<const StoredMapRecord>
StoredMapRecord::Create(std::string_view mapKey, std::string_view firstDigest, std::string_view secondDigest,
                        int64_t storedSize, std::string_view mapId, int32_t origin,
                        std::shared_ptr<const MapSummary> summary, int32_t firstCount, int32_t secondCount,
                        int32_t summaryVersion, int64_t encodedLength, int64_t textBytes, int32_t textCount) {
    // Checking the id first covers the key too: the next line accepts only a key equal to an id
    // that has already passed.
    RequireDigest40(mapId, "mapId");
    if (mapKey != mapId) throw ArgumentError("A stored map's key is its id.", "mapKey");
    // The unsigned cast tests both bounds at once: -1 turns into a huge number and is refused,
    // while 67108864 itself passes.
    if (static_cast<uint64_t>(storedSize) > static_cast<uint64_t>(MaxStoredSize))
        throw ArgumentOutOfRangeError("storedSize", "A stored map is at most 64 MiB.");
    // These are the values with at least one of the two origin bits set: 1 sets bit 0, 2 sets bit
    // 1 and 3 sets both.
    if (origin < 1 || origin > 3) throw ArgumentOutOfRangeError("origin", "A map's origin is 1, 2 or 3.");
    if (!summary) throw ArgumentNullError("summary");
    if (firstCount < 1) throw ArgumentOutOfRangeError("firstCount", "The first count is at least 1.");
    if (secondCount < 0) throw ArgumentOutOfRangeError("secondCount", "The second count is not negative.");
    if (summaryVersion < 1) throw ArgumentOutOfRangeError("summaryVersion", "A summary version is at least 1.");
    // The measurement depends on the summary and its version, so both are checked before it.
    auto measured = RecordFootprint::Measure(summary.get(), summaryVersion);
    // A single differing figure refuses the record, and the error names encodedLength whichever of
    // the three differs.
    if (measured->EncodedLength() != encodedLength || measured->TextBytes() != textBytes ||
        measured->TextCount() != textCount)
        throw ArgumentError("The footprint is not the summary's.", "encodedLength");
    auto record = std::shared_ptr<StoredMapRecord>(new StoredMapRecord());
    record->mapKey_ = std::string(mapKey);
    // The digests are checked while the record is being filled. If one throws, the shared pointer
    // frees the unfinished record and the caller gets nothing.
    record->firstDigest_ = std::string(RequireDigest64(firstDigest, "firstDigest"));
    record->secondDigest_ = std::string(RequireDigest64(secondDigest, "secondDigest"));
    record->storedSize_ = storedSize;
    record->mapId_ = std::string(mapId);
    record->origin_ = origin;
    record->summary_ = std::move(summary);
    record->firstCount_ = firstCount;
    record->secondCount_ = secondCount;
    record->summaryVersion_ = summaryVersion;
    record->encodedLength_ = encodedLength;
    record->textBytes_ = textBytes;
    record->textCount_ = textCount;
    return record;
}

bool StoredMapRecord::operator==(const StoredMapRecord& other) const { return RecordChecks::MapEquals(*this, other); }

std::size_t StoredMapRecord::Hash() const noexcept {
    return RecordHash("StoredMapRecord")
        .Add(mapKey_)
        .Add(firstDigest_)
        .Add(secondDigest_)
        .Add(storedSize_)
        .Add(mapId_)
        .Add(origin_)
        .Add(summary_)
        .Add(firstCount_)
        .Add(secondCount_)
        .Add(summaryVersion_)
        .Add(encodedLength_)
        .Add(textBytes_)
        .Add(textCount_)
        .Value();
}

std::string StoredMapRecord::ToString() const {
    // The summary appears by its first name alone, so records whose summaries differ elsewhere can
    // print the same text.
    return fmt::format("StoredMapRecord {{ MapKey = {}, FirstDigest = {}, SecondDigest = {}, StoredSize = {}, "
                       "MapId = {}, Origin = {}, Summary = {}, FirstCount = {}, SecondCount = {}, "
                       "SummaryVersion = {}, EncodedLength = {}, TextBytes = {}, TextCount = {} }}",
                       mapKey_, firstDigest_, secondDigest_, storedSize_, mapId_, origin_, summary_->FirstName(),
                       firstCount_, secondCount_, summaryVersion_, encodedLength_, textBytes_, textCount_);
}

} // namespace Veltor::Yarv2
