#pragma once

// A closure over one value that applies an object's removal and then its
// addition to that value: in an ordered collection the value then stands
// last, added once even if it was missing.

#include <utility>

namespace Veltor::Tesk {

template <class V>
struct ValueRefresh {
    V Value;

    template <class Collection>
    void operator()(Collection& collection) const {
        collection.Remove(Value);
        collection.Add(Value);
    }
};

} // namespace Veltor::Tesk
