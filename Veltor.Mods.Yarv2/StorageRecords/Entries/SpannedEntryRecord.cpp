#include "Veltor.Mods.Yarv2/StorageRecords/Entries/SpannedEntryRecord.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordHash.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/BoundedSpanRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/EntryBatch.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/ItemRecord.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Entries/StoredMapRecord.h"

#include "Veltor.Mods.Yarv2/StorageValues/ContentDigestRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordFootprint.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Yarv2 {

namespace {

SpanList CollectSpansOf(const SpanList& spans) { return RecordChecks::CollectSpans(spans, "spans"); }
ItemList CollectSpansOf(const ItemList& items) { return RecordChecks::CollectSpansB(items, "spans"); }

template <typename Span>
constexpr const char* SpannedTypeName() {
    return std::is_same_v<Span, BoundedSpanRecord> ? "ValidatedEntryRecord" : "EntryRecordB";
}

} // namespace

template <typename Span>
std::shared_ptr<const SpannedEntryRecord<Span>>
SpannedEntryRecord<Span>::Create(int32_t kind, std::shared_ptr<const ContentDigestRecord> content,
                                 const SpanList& spans, const BatchList& kindStates, const MapList& maps,
                                 std::shared_ptr<const RecordFootprint> footprint) {
    RecordChecks::RequireDigestKind(kind, content.get(), "content");
    auto record = std::shared_ptr<SpannedEntryRecord>(new SpannedEntryRecord());
    record->kind_ = kind;
    record->content_ = std::move(content);
    record->spans_ = CollectSpansOf(spans);
    record->kindStates_ = RecordChecks::RequireBatchPerKind(kindStates, "kindStates");
    record->maps_ = RecordChecks::RequireSortedMaps(maps, "maps");
    RecordChecks::RequireFootprintSum(record->maps_, footprint.get(), "footprint");
    record->footprint_ = std::move(footprint);
    RecordChecks::RequireSummaryVersions(*record->content_, record->maps_, "maps");
    RecordChecks::RequireBatchStates(kind, record->kindStates_, record->maps_, "kindStates");
    RecordChecks::RequireBatchMatchesMaps(record->kindStates_, record->maps_, "kindStates");
    RecordChecks::MatchBlobsToItems(record->spans_, record->kindStates_, "spans");
    return record;
}

template <typename Span>
bool SpannedEntryRecord<Span>::operator==(const SpannedEntryRecord& other) const {
    return kind_ == other.kind_ && RecordChecks::DigestRecordEquals(content_.get(), other.content_.get()) &&
           std::equal(spans_.begin(), spans_.end(), other.spans_.begin(), other.spans_.end(),
                      [](const auto& a, const auto& b) { return *a == *b; }) &&
           RecordChecks::BatchListEquals(kindStates_, other.kindStates_) &&
           RecordChecks::MapListEquals(maps_, other.maps_) &&
           RecordChecks::FootprintEquals(footprint_.get(), other.footprint_.get());
}

template <typename Span>
std::size_t SpannedEntryRecord<Span>::Hash() const noexcept {
    return RecordHash(SpannedTypeName<Span>())
        .Add(kind_)
        .Add(content_)
        .Add(spans_)
        .Add(kindStates_)
        .Add(maps_)
        .Add(footprint_)
        .Value();
}

template <typename Span>
std::string SpannedEntryRecord<Span>::ToString() const {
    return fmt::format("{} {{ Kind = {}, Content = {}, Spans = {}, KindStates = {}, Maps = {}, Footprint = ({}, {}, "
                       "{}) }}",
                       SpannedTypeName<Span>(), kind_, content_->SecondDigest(), spans_.size(), kindStates_.size(),
                       maps_.size(), footprint_->EncodedLength(), footprint_->TextBytes(), footprint_->TextCount());
}

template class SpannedEntryRecord<BoundedSpanRecord>;
template class SpannedEntryRecord<ItemRecord>;

} // namespace Veltor::Yarv2
