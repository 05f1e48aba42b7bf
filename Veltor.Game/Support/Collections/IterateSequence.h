#pragma once

#include "Veltor.Game/Support/Collections/Generator.h"

#include <utility>

namespace Veltor {

// The endless sequence seed, f(seed), f(f(seed)) ...; take as many as needed.
template <class T, class F>
Generator<T> IterateSequence(T seed, F f) {
    T current = std::move(seed);
    while (true) {
        co_yield current;
        current = f(current);
    }
}

} // namespace Veltor
