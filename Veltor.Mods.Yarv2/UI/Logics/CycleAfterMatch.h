#pragma once

// The element after the first one that passes the test, wrapping to the
// start: what "next" means for the module's buttons that step through a
// list (the next group, the next item). When none passes, the first
// element; for an empty list, a default-made value.

#include <cstddef>
#include <vector>

namespace Veltor::Yarv2 {

template <class T, class Test>
T CycleAfterMatch(const std::vector<T>& items, Test&& test) {
    if (items.empty()) return T{};
    for (std::size_t i = 0; i < items.size(); ++i)
        if (test(items[i])) return items[(i + 1) % items.size()];
    return items.front();
}

} // namespace Veltor::Yarv2
