#pragma once

#include <type_traits>
#include <vector>

namespace Veltor::Testing {

// Every element of a sequence walked once with range-for, in order.
template <class Sequence>
auto Collect(const Sequence& sequence) {
    std::vector<std::remove_cvref_t<decltype(*sequence.begin())>> items;
    for (auto&& item : sequence) items.push_back(item);
    return items;
}

} // namespace Veltor::Testing
