#pragma once

// The runner's two overloads in front of one generic target: with a single
// value the target gets no second value, with two it gets both. A value
// type is passed whole; "no value" is an empty optional, never a null
// pointer the target would have to tell apart from a real one.

#include <optional>
#include <utility>

namespace Veltor::Yarv2 {

template <class T, class Target>
decltype(auto) ForwardWithNull(Target&& target, const T& a) {
    return std::forward<Target>(target)(a, std::optional<T>());
}

template <class T, class Target>
decltype(auto) ForwardPair(Target&& target, const T& a, const T& b) {
    return std::forward<Target>(target)(a, std::optional<T>(b));
}

} // namespace Veltor::Yarv2
