#pragma once

// A dictionary that announces its changes; the item of its events is the key:
//   Add (virtual)  -> ItemAdded (AddPair goes through it)
//   Remove         -> ItemRemoved, only when an entry was removed (RemovePair
//                     removes the pair's key, whatever its value)
//   Clear, Refresh -> Refreshed
//   Set            -> nothing, whether it adds or overwrites
// Failed changes (a duplicate key, say) raise nothing.
//
// Map is the inner map: an OrderedMap by default, so that entries are walked
// in the order their keys were added (its Hash and Equal choose the key
// equality), or a std::map, walked in key order (see
// NotifyingSortedDictionary). K and V must be copyable.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/NotifyingItems.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <algorithm>
#include <any>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Veltor {

namespace NotifyingDictionaryDetail {

// The few map operations the dictionary needs, for both kinds of inner map.
template <class K, class V, class H, class E>
const V* Find(const OrderedMap<K, V, H, E>& map, const K& key) {
    return map.Find(key);
}
template <class K, class V, class C, class A>
const V* Find(const std::map<K, V, C, A>& map, const K& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

template <class K, class V, class H, class E>
void Add(OrderedMap<K, V, H, E>& map, K key, V value) {
    map.Add(std::move(key), std::move(value));
}
template <class K, class V, class C, class A>
void Add(std::map<K, V, C, A>& map, K key, V value) {
    if (!map.try_emplace(std::move(key), std::move(value)).second)
        throw ArgumentError("An item with the same key has already been added.", "key");
}

template <class K, class V, class H, class E>
void Set(OrderedMap<K, V, H, E>& map, K key, V value) {
    map.Set(std::move(key), std::move(value));
}
template <class K, class V, class C, class A>
void Set(std::map<K, V, C, A>& map, K key, V value) {
    map.insert_or_assign(std::move(key), std::move(value));
}

template <class K, class V, class H, class E>
bool Remove(OrderedMap<K, V, H, E>& map, const K& key) {
    return map.Remove(key);
}
template <class K, class V, class C, class A>
bool Remove(std::map<K, V, C, A>& map, const K& key) {
    return map.erase(key) > 0;
}

template <class K, class V, class H, class E>
void Clear(OrderedMap<K, V, H, E>& map) {
    map.Clear();
}
template <class K, class V, class C, class A>
void Clear(std::map<K, V, C, A>& map) {
    map.clear();
}

template <class K, class V, class H, class E>
std::size_t Count(const OrderedMap<K, V, H, E>& map) {
    return map.Count();
}
template <class K, class V, class C, class A>
std::size_t Count(const std::map<K, V, C, A>& map) {
    return map.size();
}

} // namespace NotifyingDictionaryDetail

template <class K, class V, class Map = OrderedMap<K, V>>
class NotifyingDictionary : public NotifyingItems {
public:
    using Pair = std::pair<K, V>;
    using const_iterator = typename Map::const_iterator;

    NotifyingDictionary() = default;

    // ArgumentError when the key is present (nothing is raised then).
    virtual void Add(K key, V value) {
        NotifyingDictionaryDetail::Add(map_, key, std::move(value));
        RaiseItemAdded(std::any(std::move(key)));
    }
    // Goes through the virtual Add, so an override applies.
    void AddPair(const Pair& pair) { Add(pair.first, pair.second); }

    bool Remove(const K& key) {
        std::any removed(key); // before removing: key may refer into the map
        if (!NotifyingDictionaryDetail::Remove(map_, key)) return false;
        RaiseItemRemoved(removed);
        return true;
    }
    // The same as Remove (pair.first): the value is not compared.
    bool RemovePair(const Pair& pair) { return Remove(pair.first); }

    void Clear() {
        NotifyingDictionaryDetail::Clear(map_);
        RaiseRefreshed();
    }

    // Adds or overwrites, silently.
    void Set(K key, V value) { NotifyingDictionaryDetail::Set(map_, std::move(key), std::move(value)); }

    void Refresh() { RaiseRefreshed(); }

    // KeyNotFoundError when the key is absent.
    const V& Get(const K& key) const {
        const V* value = NotifyingDictionaryDetail::Find(map_, key);
        if (value == nullptr) throw KeyNotFoundError("The given key was not present in the dictionary.");
        return *value;
    }
    bool ContainsKey(const K& key) const { return NotifyingDictionaryDetail::Find(map_, key) != nullptr; }
    std::optional<V> TryGetValue(const K& key) const {
        const V* value = NotifyingDictionaryDetail::Find(map_, key);
        return value == nullptr ? std::nullopt : std::optional<V>(*value);
    }
    // Whether the key is present with an equal value.
    bool ContainsPair(const Pair& pair) const {
        const V* value = NotifyingDictionaryDetail::Find(map_, pair.first);
        return value != nullptr && *value == pair.second;
    }
    int32_t Count() const noexcept { return static_cast<int32_t>(NotifyingDictionaryDetail::Count(map_)); }
    bool IsReadOnly() const noexcept { return false; }

    // In the order of the inner map.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        for (const auto& entry : map_) keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        for (const auto& entry : map_) values.push_back(entry.second);
        return values;
    }
    // Copies every pair into array from arrayIndex on.
    void CopyTo(std::span<Pair> array, int32_t arrayIndex) const {
        CheckCopyTarget(array.size(), arrayIndex, NotifyingDictionaryDetail::Count(map_));
        std::copy(map_.begin(), map_.end(), array.begin() + arrayIndex);
    }
    const_iterator begin() const noexcept { return map_.begin(); }
    const_iterator end() const noexcept { return map_.end(); }

    // The keys.
    std::vector<std::any> ObservedItems() const override {
        std::vector<std::any> keys;
        for (const auto& entry : map_) keys.emplace_back(entry.first);
        return keys;
    }

protected:
    explicit NotifyingDictionary(Map map) : map_(std::move(map)) {}

    Map& Inner() noexcept { return map_; }

private:
    Map map_;
};

} // namespace Veltor
