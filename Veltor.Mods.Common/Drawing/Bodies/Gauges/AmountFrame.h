#pragma once

// The frame that shows how full an entity's ammunition pool is, in a
// sequence of `length` frames: length x rounds left / (capacity + 1). The
// product is taken in 64 bits and the result held within the sequence, so
// a capacity of -1 (nothing to divide by), a pool above its capacity or a
// negative count never points outside it; frame 0 without a pool.

#include <cstdint>
#include <string_view>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class AmmoPool;

int32_t AmountFrame(const AmmoPool* holder, int32_t length);
// The entity's first ammunition pool; ArgumentError naming the kind and
// the component (`what`) when it has none.
const AmmoPool& RequireAmountHolder(const SimEntity& entity, std::string_view what);
// The same from the plain counts.
int32_t AmountFrame(int32_t amount, int32_t maximum, int32_t length);

} // namespace Veltor::Common
