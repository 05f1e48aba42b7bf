/*
 * Builds and prints the records of cells a search has touched, keeping the unvisited state to the
 * default constructor.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/SearchCellRecord.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

// Cost and total are taken as given, without a range check.
SearchCellRecord::SearchCellRecord(uint8_t status, int32_t cost, int32_t estimatedTotal, PackedCell previous)
    : Status(status), Cost(cost), EstimatedTotal(estimatedTotal), Previous(previous) {
    if (status == Unvisited) throw ArgumentError("An unvisited record is the default record.", "status");
}

std::string SearchCellRecord::ToString() const {
    if (Status == Unvisited) return "unvisited";
    // Any status other than Unvisited and Open prints as closed.
    return fmt::format("{} cost {} total {} from {},{}", Status == Open ? "open" : "closed", Cost, EstimatedTotal,
                       Previous.X(), Previous.Y());
}

} // namespace Veltor::Common
