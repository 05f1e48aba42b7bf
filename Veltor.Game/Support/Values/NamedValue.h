#pragma once

// A name with a value, as the performance report lists its figures: equal
// when the names are equal as texts and the values by their own equality.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace Veltor {

template <class T>
struct NamedValue {
    // A null name is kept as the empty text.
    NamedValue(const char* name, T value) : Name(name != nullptr ? name : ""), Value(std::move(value)) {}
    NamedValue(std::string name, T value) : Name(std::move(name)), Value(std::move(value)) {}

    std::string Name;
    T Value;

    friend bool operator==(const NamedValue& a, const NamedValue& b) { return a.Name == b.Name && a.Value == b.Value; }
};

} // namespace Veltor

template <class T>
struct std::hash<Veltor::NamedValue<T>> {
    std::size_t operator()(const Veltor::NamedValue<T>& v) const {
        std::size_t h = std::hash<std::string>{}(v.Name);
        return h ^ (std::hash<T>{}(v.Value) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
};
