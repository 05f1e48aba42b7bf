#pragma once

// A builder's result over one element: the builder of T is made with the
// first and last value and its fixed options (no comparer, keeping
// duplicates, no initial capacity), given the element, and asked for what
// it built. The builder is any class template with that constructor, Add
// and Build.

#include <cstddef>
#include <utility>

namespace Veltor::Yarv2 {

template <template <class> class Builder, class T, class A, class C>
decltype(auto) BuildWithSingle(A&& a, T b, C&& c) {
    Builder<T> builder(std::forward<A>(a), std::forward<C>(c), nullptr, true, nullptr);
    builder.Add(std::move(b));
    return builder.Build();
}

} // namespace Veltor::Yarv2
