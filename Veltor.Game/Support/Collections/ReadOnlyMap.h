#pragma once

// A read-only view of a map that its owner may still change: every read
// goes to the wrapped map, so the view shows the owner's changes. The view
// does not own the map; a view of no map raises NullReferenceError on use.

#include "Veltor.Game/Support/Errors.h"

#include <cstddef>
#include <vector>

namespace Veltor {

template <class Map>
class ReadOnlyMap {
public:
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;

    explicit ReadOnlyMap(const Map* map) noexcept : map_(map) {}

    std::size_t Count() const { return Wrapped().size(); }
    bool ContainsKey(const Key& key) const { return Wrapped().find(key) != Wrapped().end(); }
    // Null when the key is absent.
    const Value* TryGetValue(const Key& key) const {
        auto found = Wrapped().find(key);
        return found == Wrapped().end() ? nullptr : &found->second;
    }
    // KeyNotFoundError when the key is absent.
    const Value& operator[](const Key& key) const {
        if (const Value* value = TryGetValue(key)) return *value;
        throw KeyNotFoundError("The given key was not present in the map.");
    }
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const auto& pair : Wrapped()) keys.push_back(pair.first);
        return keys;
    }
    std::vector<Value> Values() const {
        std::vector<Value> values;
        for (const auto& pair : Wrapped()) values.push_back(pair.second);
        return values;
    }
    auto begin() const { return Wrapped().begin(); }
    auto end() const { return Wrapped().end(); }

private:
    const Map& Wrapped() const {
        if (map_ == nullptr) throw NullReferenceError("The read-only view has no map.");
        return *map_;
    }

    const Map* map_;
};

} // namespace Veltor
