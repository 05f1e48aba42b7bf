/*
 * Keeps one record for each cell by pairing the vector with a map from cell bits to vector index.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/PathSearchRecorder.h"

namespace Veltor::Common {

void PathSearchRecorder::Add(PackedCell from, PackedCell cell, int32_t cost, int32_t estimate) {
    // The current size is the index that push_back fills next.
    auto [it, added] = indexOf_.try_emplace(cell.Bits(), records_.size());
    if (added)
        records_.push_back({cell, from, cost, estimate});
    else
        records_[it->second] = {cell, from, cost, estimate};
}

} // namespace Veltor::Common
