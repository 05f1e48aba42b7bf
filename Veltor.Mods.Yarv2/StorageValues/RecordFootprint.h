#pragma once

// The measured size of a map summary: the length of its byte form, the
// UTF-8 bytes of its distinct texts and their number, each with a hard
// bound. A stored map keeps its summary's footprint, and a footprint that
// a fresh measurement contradicts marks a damaged record.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class MapSummary;

class RecordFootprint {
public:
    static constexpr int64_t MaxEncodedLength = 67108864;
    static constexpr int64_t MaxTextBytes = 33554432;
    static constexpr int32_t MaxTextCount = 262144;

    // ArgumentOutOfRangeError at the first member out of its bounds.
    static std::shared_ptr<const RecordFootprint> Create(int64_t encodedLength, int64_t textBytes, int32_t textCount);
    static std::shared_ptr<const RecordFootprint> Measure(const MapSummary* summary, int32_t formatVersion);
    // The summary's canonical bytes: ArgumentNullError for an absent
    // summary, ArgumentOutOfRangeError for a version below 1.
    static std::vector<uint8_t> EncodeSummary(const MapSummary* summary, int32_t formatVersion);
    // The same bytes into a buffer reserved for `expectedLength` bytes, for a
    // caller that knows about how long the form is and would otherwise pay
    // for every doubling of the buffer and the first touch of its pages.
    static std::vector<uint8_t> EncodeSummary(const MapSummary* summary, int32_t formatVersion,
                                              std::size_t expectedLength);
    // Every text slot of the summary in writing order, absent ones included.
    static void VisitTexts(const MapSummary& summary,
                           const std::function<void(const std::optional<std::string>&)>& visitor);

    int64_t EncodedLength() const noexcept { return encodedLength_; }
    int64_t TextBytes() const noexcept { return textBytes_; }
    int32_t TextCount() const noexcept { return textCount_; }

    bool operator==(const RecordFootprint&) const = default;

private:
    RecordFootprint(int64_t encodedLength, int64_t textBytes, int32_t textCount)
        : encodedLength_(encodedLength), textBytes_(textBytes), textCount_(textCount) {}

    int64_t encodedLength_;
    int64_t textBytes_;
    int32_t textCount_;
};

} // namespace Veltor::Yarv2
