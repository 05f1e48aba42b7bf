/*
 * Computes a whole percentage without clamping it, so 1 of 3 gives 33 and 5 of 4 gives 125.
 */
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressSource.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"

namespace Veltor::Common {

int32_t ProgressPercent(const ProgressSource& x) {
    const int32_t scaled = x.ProgressAmount() * 100;
    const int32_t total = x.ProgressTotal();
    if (total == 0) return 0;
    return Divide(scaled, total);
}

} // namespace Veltor::Common
