#pragma once

// A thread-safe map that fills itself: asking for a key that is not present
// computes the value with the factory, stores it and returns it; later
// requests return the stored value without calling the factory again.
//
// The factory runs outside the cache's lock, so it may itself use the cache
// (or take locks of its own) without deadlocking. When two threads ask for
// the same missing key at once the factory may therefore run twice, but only
// the first value stored is kept and every caller receives that one. Callers
// that need the factory to run exactly once per key serialise their requests
// themselves. A factory that fails stores nothing; its error reaches the
// caller unchanged.
//
// Entries are enumerated in the order their keys were first stored, so walks
// over the cache are deterministic.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Veltor {

template <class K, class V, class Hash = typename OrderedMapTraits<K>::Hash,
          class Equal = typename OrderedMapTraits<K>::Equal>
class KeyedMemoCache {
public:
    using Factory = std::function<V(const K&)>;

    // ArgumentNullError when the factory is empty.
    explicit KeyedMemoCache(Factory factory) : factory_(std::move(factory)) {
        if (!factory_) throw ArgumentNullError("factory");
    }
    KeyedMemoCache(const KeyedMemoCache&) = delete;
    KeyedMemoCache& operator=(const KeyedMemoCache&) = delete;

    // The stored value of the key, computed and stored first when absent.
    // Key may be any type the map can look up by (a std::string_view for
    // string keys); a K is built from it only when the key is new.
    template <class Key = K>
    V Get(const Key& key) {
        {
            std::lock_guard lock(mutex_);
            if (const V* stored = map_.Find(key)) return *stored;
        }
        K owned(key);
        V computed = factory_(owned);
        std::lock_guard lock(mutex_);
        if (const V* stored = map_.Find(owned)) return *stored; // another caller was first
        return map_.Add(std::move(owned), std::move(computed));
    }
    template <class Key = K>
    V operator[](const Key& key) {
        return Get(key);
    }

    // Never call the factory.
    template <class Key = K>
    bool ContainsKey(const Key& key) const {
        std::lock_guard lock(mutex_);
        return map_.Contains(key);
    }
    template <class Key = K>
    std::optional<V> TryGetValue(const Key& key) const {
        std::lock_guard lock(mutex_);
        if (const V* stored = map_.Find(key)) return *stored;
        return std::nullopt;
    }
    // True and the stored value, or false and a value-initialised one.
    template <class Key = K>
    bool TryGetValue(const Key& key, V& value) const {
        std::lock_guard lock(mutex_);
        if (const V* stored = map_.Find(key)) {
            value = *stored;
            return true;
        }
        value = V{};
        return false;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        map_.Clear();
    }

    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return map_.Count();
    }

    std::vector<K> Keys() const {
        std::lock_guard lock(mutex_);
        std::vector<K> keys;
        keys.reserve(map_.Count());
        for (const auto& entry : map_) keys.push_back(entry.first);
        return keys;
    }

    std::vector<V> Values() const {
        std::lock_guard lock(mutex_);
        std::vector<V> values;
        values.reserve(map_.Count());
        for (const auto& entry : map_) values.push_back(entry.second);
        return values;
    }
    // A copy of the (key, value) pairs at the time of the call, in the order
    // the keys were stored; other threads may change the cache meanwhile.
    std::vector<std::pair<K, V>> Entries() const {
        std::lock_guard lock(mutex_);
        return std::vector<std::pair<K, V>>(map_.begin(), map_.end());
    }

private:
    const Factory factory_;
    mutable std::mutex mutex_;
    OrderedMap<K, V, Hash, Equal> map_;
};

// The names the engine services use for it.
template <class K, class V, class Hash = typename OrderedMapTraits<K>::Hash,
          class Equal = typename OrderedMapTraits<K>::Equal>
using KeyedCache = KeyedMemoCache<K, V, Hash, Equal>;
template <class K, class V, class Hash = typename OrderedMapTraits<K>::Hash,
          class Equal = typename OrderedMapTraits<K>::Equal>
using FactoryCache = KeyedMemoCache<K, V, Hash, Equal>;
template <class K, class V, class Hash = typename OrderedMapTraits<K>::Hash,
          class Equal = typename OrderedMapTraits<K>::Equal>
using FactoryStoreCache = KeyedMemoCache<K, V, Hash, Equal>;

} // namespace Veltor
