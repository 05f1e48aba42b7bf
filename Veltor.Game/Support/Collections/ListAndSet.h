#pragma once

// A list in the order items were added, with a set beside it for quick
// membership tests: walks see the order, lookups cost a logarithm.

#include <set>
#include <utility>
#include <vector>

namespace Veltor {

template <class T>
class ListAndSet {
public:
    std::vector<T> Items;
    std::set<T> Members;

    // Appends the item unless it is a member already; whether it was new.
    bool Add(T item) {
        if (!Members.insert(item).second) return false;
        Items.push_back(std::move(item));
        return true;
    }
    bool Contains(const T& item) const { return Members.contains(item); }
};

} // namespace Veltor
