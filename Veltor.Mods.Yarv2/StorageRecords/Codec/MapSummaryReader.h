#pragma once

// Reads a map summary back from its stored bytes, and the format version
// written in them. Only the canonical form is taken: the summary read is
// encoded again and must give the same bytes, so one summary has exactly
// one stored form. Every failure is an error of the codec (invalid data,
// end of data) or of the summary's own checks; the version is handed out
// only on success.

#include <cstdint>
#include <memory>
#include <span>

namespace Veltor::Yarv2 {

class ByteReader;
class MapSummary;
class MapSummaryEntry;

struct MapSummaryReader {
    static constexpr int32_t MaxCategories = 64;
    static constexpr int32_t MaxEntries = 63;
    static constexpr int32_t MaxCells = 8;
    static constexpr int32_t MaxListTexts = 63;

    static std::shared_ptr<const MapSummary> Read(std::span<const uint8_t> data, int32_t& version);
    static std::shared_ptr<const MapSummaryEntry> ReadEntry(ByteReader& reader);
};

} // namespace Veltor::Yarv2
