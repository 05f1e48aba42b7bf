#pragma once

// One cell painted by an overlay stroke and the marker type it held before
// (none for an unpainted cell).

#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <optional>

namespace Veltor::Common {

struct OverlayChange {
    PackedCell Cell;
    std::optional<int32_t> Previous;
};

} // namespace Veltor::Common
