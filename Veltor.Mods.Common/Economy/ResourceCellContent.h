#pragma once

// What one cell of the resource field holds: a kind name and its density, or
// (empty, 0) for a cell without resource.

#include <cstdint>
#include <string>

namespace Veltor::Common {

struct ResourceCellContent {
    std::string KindName;
    int32_t Density = 0;

    bool HasKind() const noexcept { return !KindName.empty(); }
    bool operator==(const ResourceCellContent&) const = default;
};

} // namespace Veltor::Common
