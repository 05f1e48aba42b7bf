#pragma once

// A value tied to one particular object: equal to another pair only for the
// very same object and an equal value. Used as a dictionary key where a
// value is kept per owner.

#include "Veltor.Game/Support/Errors.h"

#include <cstddef>
#include <functional>

namespace Veltor {

class Object;

template <class T>
struct ObjectValuePair {
    const Object* Key = nullptr;
    T Value{};

    friend bool operator==(const ObjectValuePair& a, const ObjectValuePair& b) {
        return a.Key == b.Key && a.Value == b.Value;
    }

    // The key's hash XOR the value's. NullReferenceError without a key.
    std::size_t Hash() const {
        if (Key == nullptr) throw NullReferenceError("An object-value pair has no object.");
        return std::hash<const Object*>()(Key) ^ std::hash<T>()(Value);
    }
};

} // namespace Veltor

template <class T>
struct std::hash<Veltor::ObjectValuePair<T>> {
    std::size_t operator()(const Veltor::ObjectValuePair<T>& pair) const { return pair.Hash(); }
};
