#pragma once

// The most pips a pip row of the rules may draw. A row is drawn beside its
// entity pip after pip; a count past this would run across the screen and
// spend a frame's drawing on one entity, so the rules that ask for one are
// refused when they load instead.

#include <cstdint>

namespace Veltor::Common {

struct PipCountLimit {
    static constexpr int32_t Maximum = 64;

    // ContentError naming the field and the limit for a count past it.
    static void Check(int32_t pipCount);
};

} // namespace Veltor::Common
