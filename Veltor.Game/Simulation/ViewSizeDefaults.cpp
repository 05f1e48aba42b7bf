/*
 * Refuses view height ranges that are not positive and strictly increasing, stopping at the first
 * bad one with an error that names it.
 */
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

void ViewSizeDefaults::CheckRanges(std::string_view section) const {
    struct Named {
        const char* name;
        Int2Pair range;
    } ranges[] = {{"FirstRange", FirstRange}, {"SecondRange", SecondRange}, {"ThirdRange", ThirdRange}};
    // Equal ends fail too: 600,600 is refused, 480,600 passes.
    for (const Named& r : ranges)
        if (!(0 < r.range.X && r.range.X < r.range.Y))
            throw ContentError(fmt::format("The view height range {} of {} is {},{}; it needs 0 < smallest < largest.",
                                           r.name, section, r.range.X, r.range.Y));
}

} // namespace Veltor
