#pragma once

// A map that remembers insertion order: iteration visits entries in the order
// their keys were first added, whatever the hash of the keys. Use it wherever
// the order of a walk is part of a result (never iterate std::unordered_map
// there). Removing a key keeps the order of the others; adding it again puts
// it last.

#include "Veltor.Game/Support/Errors.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Veltor {

// Hash and equality that let string-keyed maps be searched with a
// std::string_view or a literal without building a std::string.
struct TransparentStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <class K>
struct OrderedMapTraits {
    using Hash = std::hash<K>;
    using Equal = std::equal_to<K>;
};
template <>
struct OrderedMapTraits<std::string> {
    using Hash = TransparentStringHash;
    using Equal = std::equal_to<>;
};

template <class K, class V, class Hash = typename OrderedMapTraits<K>::Hash,
          class Equal = typename OrderedMapTraits<K>::Equal>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    std::size_t Count() const noexcept { return entries_.size(); }
    bool Empty() const noexcept { return entries_.empty(); }

    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }

    // The entry at a position of the insertion order.
    const Entry& At(std::size_t position) const {
        if (position >= entries_.size()) throw IndexOutOfRangeError();
        return entries_[position];
    }

    template <class Key>
    bool Contains(const Key& key) const {
        return index_.find(key) != index_.end();
    }

    template <class Key>
    V* Find(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    template <class Key>
    const V* Find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    // The value of a key; KeyNotFoundError when it is absent.
    template <class Key>
    const V& Get(const Key& key) const {
        const V* v = Find(key);
        if (v == nullptr) throw KeyNotFoundError("The given key was not present in the dictionary.");
        return *v;
    }
    template <class Key>
    V& Get(const Key& key) {
        V* v = Find(key);
        if (v == nullptr) throw KeyNotFoundError("The given key was not present in the dictionary.");
        return *v;
    }

    // Adds a new key at the end; ArgumentError when the key is present.
    V& Add(K key, V value) {
        if (index_.find(key) != index_.end())
            throw ArgumentError("An item with the same key has already been added.", "key");
        return Append(std::move(key), std::move(value));
    }

    // Sets the value of a key, adding the key at the end when it is new.
    V& Set(K key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            return *v;
        }
        return Append(std::move(key), std::move(value));
    }

    // The value of a key, default-constructed and added at the end when new.
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        return Append(key, V{});
    }

    // Removes a key; false when it was absent.
    template <class Key>
    bool Remove(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        std::size_t position = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
        for (std::size_t i = position; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return true;
    }

    // Room for n entries without reallocating.
    void Reserve(std::size_t n) {
        entries_.reserve(n);
        index_.reserve(n);
    }

    void Clear() noexcept {
        entries_.clear();
        index_.clear();
    }

    // Releases spare storage; the entries stay as they are.
    void ShrinkToFit() {
        entries_.shrink_to_fit();
        index_.rehash(0);
    }

private:
    V& Append(K key, V value) {
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
        return entries_.back().second;
    }

    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t, Hash, Equal> index_;
};

} // namespace Veltor
