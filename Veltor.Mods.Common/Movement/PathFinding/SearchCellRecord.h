#pragma once

// The state of one cell in one path search. The all-zero value means
// unvisited; it is what a graph answers for a cell the search never touched.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

struct SearchCellRecord {
    static constexpr uint8_t Unvisited = 0, Open = 1, Closed = 2;

    uint8_t Status = Unvisited;
    // Cost so far from the nearest start cell.
    int32_t Cost = 0;
    // Cost plus the weighted estimate of the rest.
    int32_t EstimatedTotal = 0;
    // Where the search came from; a start cell names itself.
    PackedCell Previous;

    constexpr SearchCellRecord() noexcept = default;
    // ArgumentError for status Unvisited: only the default value is unvisited.
    SearchCellRecord(uint8_t status, int32_t cost, int32_t estimatedTotal, PackedCell previous);

    bool operator==(const SearchCellRecord&) const noexcept = default;
    std::string ToString() const;
};

} // namespace Veltor::Common
