#pragma once

// One consistent state of stored content: what it is (Content, of digest
// kind Kind), its items (Spans), every item kind's batch, the stored maps
// and their summed footprint. ValidatedEntryRecord lists its items as
// bounded spans (their store names), EntryRecordB as item records (their
// relative names); otherwise the two are the same record.

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class ContentDigestRecord;
class RecordFootprint;

template <typename Span>
class SpannedEntryRecord {
public:
    using SpanList = std::vector<std::shared_ptr<const Span>>;

    // The content's kind, the items, the batches, the maps and the
    // footprint, then the rules between them, in that order.
    static std::shared_ptr<const SpannedEntryRecord>
    Create(int32_t kind, std::shared_ptr<const ContentDigestRecord> content, const SpanList& spans,
           const BatchList& kindStates, const MapList& maps, std::shared_ptr<const RecordFootprint> footprint);

    int32_t Kind() const noexcept { return kind_; }
    const std::shared_ptr<const ContentDigestRecord>& Content() const noexcept { return content_; }
    const SpanList& Spans() const noexcept { return spans_; }
    const BatchList& KindStates() const noexcept { return kindStates_; }
    const MapList& Maps() const noexcept { return maps_; }
    const std::shared_ptr<const RecordFootprint>& Footprint() const noexcept { return footprint_; }

    bool operator==(const SpannedEntryRecord& other) const;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    SpannedEntryRecord() = default;

    int32_t kind_ = 0;
    std::shared_ptr<const ContentDigestRecord> content_;
    SpanList spans_;
    BatchList kindStates_;
    MapList maps_;
    std::shared_ptr<const RecordFootprint> footprint_;
};

using EntryRecordB = SpannedEntryRecord<ItemRecord>;

extern template class SpannedEntryRecord<BoundedSpanRecord>;
extern template class SpannedEntryRecord<ItemRecord>;

} // namespace Veltor::Yarv2
