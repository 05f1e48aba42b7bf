#pragma once

// What one path search reported of its steps, for display: each reached
// cell with the cell it was reached from and the two values the search
// gave with it (the cost so far and the weighted estimate). A later report
// of a cell replaces the earlier one; the cells keep the order of their
// first report.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Veltor::Common {

class PathSearchRecorder {
public:
    struct Record {
        PackedCell Cell;
        PackedCell From;
        int32_t Cost = 0;
        int32_t Estimate = 0;
    };

    void Add(PackedCell from, PackedCell cell, int32_t cost, int32_t estimate);
    const std::vector<Record>& Records() const noexcept { return records_; }

private:
    std::vector<Record> records_;
    std::map<int32_t, std::size_t> indexOf_;
};

} // namespace Veltor::Common
