#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SizedEntryRecord.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordHash.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryBatch.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/StoredMapRecord.h"

#include "Veltor.Mods.Yarv2/StorageValues/ContentDigestRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordFootprint.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::shared_ptr<const SizedEntryRecord>
SizedEntryRecord::Create(int64_t sequence, std::string_view idC, const std::optional<std::string>& idP, int32_t kind,
                         std::shared_ptr<const ContentDigestRecord> content, std::string_view contentDigest,
                         int32_t firstCount, int32_t secondCount, const BatchList& kindStates, const MapList& maps,
                         std::shared_ptr<const RecordFootprint> footprint) {
    if (sequence < 0) throw ArgumentOutOfRangeError("sequence", "A sequence number is not negative.");
    if (firstCount < 1) throw ArgumentOutOfRangeError("firstCount", "The first count is at least 1.");
    if (secondCount < 1) throw ArgumentOutOfRangeError("secondCount", "The second count is at least 1.");
    RecordChecks::RequireDigestKind(kind, content.get(), "content");
    auto record = std::shared_ptr<SizedEntryRecord>(new SizedEntryRecord());
    record->sequence_ = sequence;
    record->idC_ = std::string(RequireTaggedIdC(idC, "idC"));
    record->idP_ = RequireTaggedIdPOrAbsent(idP, "idP");
    record->kind_ = kind;
    record->content_ = std::move(content);
    record->contentDigest_ = std::string(RequireDigest64(contentDigest, "contentDigest"));
    if (record->contentDigest_ != record->content_->SecondDigest())
        throw ArgumentError("The content digest is not the content's second digest.", "contentDigest");
    record->firstCount_ = firstCount;
    record->secondCount_ = secondCount;
    record->kindStates_ = RecordChecks::RequireBatchPerKind(kindStates, "kindStates");
    record->maps_ = RecordChecks::RequireSortedMaps(maps, "maps");
    RecordChecks::RequireFootprintSum(record->maps_, footprint.get(), "footprint");
    record->footprint_ = std::move(footprint);
    RecordChecks::RequireSummaryVersions(*record->content_, record->maps_, "maps");
    RecordChecks::RequireBatchStates(kind, record->kindStates_, record->maps_, "kindStates");
    RecordChecks::RequireBatchMatchesMaps(record->kindStates_, record->maps_, "kindStates");
    RecordChecks::RequireBatchCounts(record->kindStates_, firstCount, secondCount, "kindStates");
    return record;
}

bool SizedEntryRecord::operator==(const SizedEntryRecord& other) const {
    return sequence_ == other.sequence_ && idC_ == other.idC_ && idP_ == other.idP_ && kind_ == other.kind_ &&
           RecordChecks::DigestRecordEquals(content_.get(), other.content_.get()) &&
           contentDigest_ == other.contentDigest_ && firstCount_ == other.firstCount_ &&
           secondCount_ == other.secondCount_ && RecordChecks::BatchListEquals(kindStates_, other.kindStates_) &&
           RecordChecks::MapListEquals(maps_, other.maps_) &&
           RecordChecks::FootprintEquals(footprint_.get(), other.footprint_.get());
}

std::size_t SizedEntryRecord::Hash() const noexcept {
    return RecordHash("SizedEntryRecord")
        .Add(sequence_)
        .Add(idC_)
        .Add(idP_)
        .Add(kind_)
        .Add(content_)
        .Add(contentDigest_)
        .Add(firstCount_)
        .Add(secondCount_)
        .Add(kindStates_)
        .Add(maps_)
        .Add(footprint_)
        .Value();
}

std::string SizedEntryRecord::ToString() const {
    return fmt::format("SizedEntryRecord {{ Sequence = {}, IdC = {}, IdP = {}, Kind = {}, ContentDigest = {}, "
                       "FirstCount = {}, SecondCount = {}, KindStates = {}, Maps = {}, Footprint = ({}, {}, {}) }}",
                       sequence_, idC_, idP_.value_or(""), kind_, contentDigest_, firstCount_, secondCount_,
                       kindStates_.size(), maps_.size(), footprint_->EncodedLength(), footprint_->TextBytes(),
                       footprint_->TextCount());
}

} // namespace Veltor::Yarv2
