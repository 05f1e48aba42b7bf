#pragma once

// A stored map: its key and id, the digests and size of its file, where it
// came from (Origin bit 0 and bit 1), its summary with the summary's
// format version and the summary's footprint. The footprint is measured
// again when the record is made, so a summary changed after it was measured,
// or paired with another version's footprint, makes no record.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class MapSummary;

class StoredMapRecord {
public:
    static constexpr int64_t MaxStoredSize = 67108864;

    static std::shared_ptr<const StoredMapRecord>
    Create(std::string_view mapKey, std::string_view firstDigest, std::string_view secondDigest, int64_t storedSize,
           std::string_view mapId, int32_t origin, std::shared_ptr<const MapSummary> summary, int32_t firstCount,
           int32_t secondCount, int32_t summaryVersion, int64_t encodedLength, int64_t textBytes, int32_t textCount);

    const std::string& MapKey() const noexcept { return mapKey_; }
    const std::string& FirstDigest() const noexcept { return firstDigest_; }
    const std::string& SecondDigest() const noexcept { return secondDigest_; }
    int64_t StoredSize() const noexcept { return storedSize_; }
    const std::string& MapId() const noexcept { return mapId_; }
    int32_t Origin() const noexcept { return origin_; }
    const std::shared_ptr<const MapSummary>& Summary() const noexcept { return summary_; }
    int32_t FirstCount() const noexcept { return firstCount_; }
    int32_t SecondCount() const noexcept { return secondCount_; }
    int32_t SummaryVersion() const noexcept { return summaryVersion_; }
    int64_t EncodedLength() const noexcept { return encodedLength_; }
    int64_t TextBytes() const noexcept { return textBytes_; }
    int32_t TextCount() const noexcept { return textCount_; }

    bool HasOriginBit0() const noexcept { return (origin_ & 1) != 0; }
    bool HasOriginBit1() const noexcept { return (origin_ & 2) != 0; }

    // The summaries compare as their canonical bytes.
    bool operator==(const StoredMapRecord& other) const;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    StoredMapRecord() = default;

    std::string mapKey_;
    std::string firstDigest_;
    std::string secondDigest_;
    int64_t storedSize_ = 0;
    std::string mapId_;
    int32_t origin_ = 0;
    std::shared_ptr<const MapSummary> summary_;
    int32_t firstCount_ = 0;
    int32_t secondCount_ = 0;
    int32_t summaryVersion_ = 0;
    int64_t encodedLength_ = 0;
    int64_t textBytes_ = 0;
    int32_t textCount_ = 0;
};

} // namespace Veltor::Yarv2
