#pragma once

// Name lists of the documentation export: the names of a filtered sequence
// in name order, and the configurations a configuration class requires.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class TypeInfo;
}

namespace Veltor::Common {

// The name of every item that passes the filter, in ordinal order (a total
// order, so equal inputs give equal lists everywhere).
template <class Range, class Filter, class Projection>
std::vector<std::string> CollectSortedNames(const Range& items, Filter keep, Projection name) {
    std::vector<std::string> names;
    for (const auto& item : items)
        if (keep(item)) names.emplace_back(std::string_view(name(item)));
    std::stable_sort(names.begin(), names.end());
    return names;
}

// The class names of the configurations the class requires on its entity
// (its DependsOnConfig markers and those of its bases), in name order and
// each once, less those the class satisfies itself (the class or a base).
std::vector<std::string> CollectRequiredClassNames(const TypeInfo& type);

} // namespace Veltor::Common
