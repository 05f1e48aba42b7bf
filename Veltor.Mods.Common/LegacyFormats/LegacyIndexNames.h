#pragma once

// The file names of a legacy package's index, in the index's order: what the
// archives and containers list as their Contents.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <string>
#include <vector>

namespace Veltor::Common {

template <class Value>
std::vector<std::string> LegacyIndexNames(const OrderedMap<std::string, Value>& index) {
    std::vector<std::string> names;
    names.reserve(index.Count());
    for (const auto& entry : index) names.push_back(entry.first);
    return names;
}

} // namespace Veltor::Common
