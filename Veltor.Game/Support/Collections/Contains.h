#pragma once

#include <algorithm>
#include <ranges>

namespace Veltor {

// Whether any element of the range equals the value (a linear scan, for the
// short fixed lists where a set would cost more than it saves).
template <std::ranges::input_range R, class T>
bool Contains(const R& range, const T& value) {
    return std::ranges::find(range, value) != std::ranges::end(range);
}

} // namespace Veltor
