#pragma once

// An extent in world units that the grid scales to cells (see
// GridExtentCheck): only the kinds Box and Span are scaled; any other kind
// cannot be.

#include <cstdint>
#include <string>

namespace Veltor::Common {

struct ScaledExtent {
    static constexpr int32_t Box = 2;
    static constexpr int32_t Span = 4;

    int32_t Kind = Box;
    int32_t X = 0;
    int32_t Y = 0;

    // "kind K, X×Y" as reports show it.
    std::string ToString() const;
};

} // namespace Veltor::Common
