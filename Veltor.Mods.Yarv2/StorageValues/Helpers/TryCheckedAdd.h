#pragma once

// A checked addition that answers instead of raising, for the loops that
// must stop cleanly on an overflowing total.

#include <cstdint>

namespace Veltor::Yarv2 {

// True and sum = value + addend when it fits in 64 bits; otherwise false
// and sum = 0. The addend is widened with its sign first.
bool TryCheckedAdd(int64_t value, int32_t addend, int64_t& sum) noexcept;

} // namespace Veltor::Yarv2
