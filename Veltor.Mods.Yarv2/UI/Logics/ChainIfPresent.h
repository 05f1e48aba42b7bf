#pragma once

// Three steps on a value that may be missing: with a value, f on it, g on
// f's result and h on g's result, then true; without one, nothing runs and
// the answer is false. The value is anything that tests as a pointer does
// (a pointer, a smart pointer, an optional).

#include <utility>

namespace Veltor::Yarv2 {

template <class A, class F, class G, class H>
bool ChainIfPresent(A&& value, F&& f, G&& g, H&& h) {
    if (!value) return false;
    h(g(f(std::forward<A>(value))));
    return true;
}

} // namespace Veltor::Yarv2
