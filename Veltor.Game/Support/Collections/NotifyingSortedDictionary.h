#pragma once

// A notifying dictionary walked in key order. Its Add raises Refreshed
// instead of ItemAdded, since a new key may land anywhere in the order; the
// other operations behave as in NotifyingDictionary.

#include "Veltor.Game/Support/Collections/NotifyingDictionary.h"

#include <any>
#include <functional>
#include <map>
#include <utility>

namespace Veltor {

template <class K, class V, class Compare = std::less<K>>
class NotifyingSortedDictionary : public NotifyingDictionary<K, V, std::map<K, V, Compare>> {
    using Base = NotifyingDictionary<K, V, std::map<K, V, Compare>>;

public:
    explicit NotifyingSortedDictionary(Compare order = Compare()) : Base(std::map<K, V, Compare>(std::move(order))) {}

    // ArgumentError when the key is present (nothing is raised then).
    void Add(K key, V value) override {
        NotifyingDictionaryDetail::Add(this->Inner(), std::move(key), std::move(value));
        this->RaiseRefreshed();
    }
};

} // namespace Veltor
