#pragma once

// An entry as the journal places it: its sequence number and identifiers,
// its content with that content's digest, the two item counts, every item
// kind's batch, the stored maps and their summed footprint.

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class ContentDigestRecord;
class RecordFootprint;

class SizedEntryRecord {
public:
    static std::shared_ptr<const SizedEntryRecord>
    Create(int64_t sequence, std::string_view idC, const std::optional<std::string>& idP, int32_t kind,
           std::shared_ptr<const ContentDigestRecord> content, std::string_view contentDigest, int32_t firstCount,
           int32_t secondCount, const BatchList& kindStates, const MapList& maps,
           std::shared_ptr<const RecordFootprint> footprint);

    int64_t Sequence() const noexcept { return sequence_; }
    const std::string& IdC() const noexcept { return idC_; }
    const std::optional<std::string>& IdP() const noexcept { return idP_; }
    int32_t Kind() const noexcept { return kind_; }
    const std::shared_ptr<const ContentDigestRecord>& Content() const noexcept { return content_; }
    const std::string& ContentDigest() const noexcept { return contentDigest_; }
    int32_t FirstCount() const noexcept { return firstCount_; }
    int32_t SecondCount() const noexcept { return secondCount_; }
    const BatchList& KindStates() const noexcept { return kindStates_; }
    const MapList& Maps() const noexcept { return maps_; }
    const std::shared_ptr<const RecordFootprint>& Footprint() const noexcept { return footprint_; }

    bool operator==(const SizedEntryRecord& other) const;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    SizedEntryRecord() = default;

    int64_t sequence_ = 0;
    std::string idC_;
    std::optional<std::string> idP_;
    int32_t kind_ = 0;
    std::shared_ptr<const ContentDigestRecord> content_;
    std::string contentDigest_;
    int32_t firstCount_ = 0;
    int32_t secondCount_ = 0;
    BatchList kindStates_;
    MapList maps_;
    std::shared_ptr<const RecordFootprint> footprint_;
};

} // namespace Veltor::Yarv2
