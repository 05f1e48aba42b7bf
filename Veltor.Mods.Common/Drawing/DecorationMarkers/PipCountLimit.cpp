/*
 * Throws a ContentError for a pip count above the limit and accepts every other count.
 */
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipCountLimit.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

void PipCountLimit::Check(int32_t pipCount) {
    // 64 passes and 65 throws; zero and negative counts pass too, and PipRow::Render draws nothing
    // for them.
    if (pipCount <= Maximum) return;
    throw ContentError(
        fmt::format("Field 'PipCount': {} pips are more than the {} a pip row may draw.", pipCount, Maximum));
}

} // namespace Veltor::Common
