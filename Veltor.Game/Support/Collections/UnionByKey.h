#pragma once

// The items of two sequences in order, keeping only the first item of each
// key; items without a key are all kept. Keys compare ordinally, as in
// KeyedMergeList.

#include "Veltor.Game/Support/Errors.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Veltor {

template <class T>
using ItemKeySelector = std::function<std::optional<std::string>(const T&)>;

// ArgumentNullError naming keySelector without one; a null sequence counts
// as empty.
template <class T>
std::vector<T> UnionByKey(const std::vector<T>* first, const std::vector<T>* second,
                          const ItemKeySelector<T>& keySelector) {
    if (!keySelector) throw ArgumentNullError("keySelector");
    std::unordered_set<std::string> seen;
    std::vector<T> result;
    for (const std::vector<T>* items : {first, second}) {
        if (items == nullptr) continue;
        for (const T& item : *items) {
            std::optional<std::string> key = keySelector(item);
            if (!key || seen.insert(std::move(*key)).second) result.push_back(item);
        }
    }
    return result;
}

template <class T>
std::vector<T> UnionByKey(const std::vector<T>& first, const std::vector<T>& second,
                          const ItemKeySelector<T>& keySelector) {
    return UnionByKey<T>(&first, &second, keySelector);
}

} // namespace Veltor
