/*
 * Produces a random walk as a coroutine, which draws for the next cell only when the caller asks
 * for it.
 */
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"

namespace Veltor::Common {

Generator<PackedCell> RandomWalk(PackedCell start, MtRandom& random) {
    PackedCell current = start;
    for (;;) {
        // The upper bound is exclusive.
        int32_t dx = random.Next(-1, 2);
        int32_t dy = random.Next(-1, 2);
        while (dx == 0 && dy == 0) {
            dx = random.Next(-1, 2);
            dy = random.Next(-1, 2);
        }
        current = current + CellOffset(dx, dy);
        co_yield current;
    }
}

} // namespace Veltor::Common
