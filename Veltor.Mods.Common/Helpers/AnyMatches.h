#pragma once

// Whether any element of a list passes a value's own test: `value.Matches(e)`
// (a filter rule asked about each entry of an owner's list).

#include <algorithm>
#include <ranges>

namespace Veltor::Common {

template <std::ranges::input_range List, class Value>
bool AnyMatches(const List& list, const Value& value) {
    return std::ranges::any_of(list, [&value](const auto& element) { return value.Matches(element); });
}

} // namespace Veltor::Common
