#pragma once

// A random element of a sequence, drawn from the world's MtRandom. How many
// values these draw is part of the shared random sequence of a match, so it
// must not change. Sequences are any input range, lazy generators included.

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Collections/CollectionHelpers.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

namespace Veltor {

namespace CollectionDetail {

// The index of a random element among n > 0: no draw for one element,
// otherwise exactly one draw taken modulo n (unsigned).
inline std::size_t RandomIndex(std::size_t n, MtRandom& random) {
    if (n == 1) return 0;
    return static_cast<std::size_t>(static_cast<uint32_t>(random.Next())) % n;
}

template <class R>
std::optional<std::ranges::range_value_t<R>> RandomElement(R&& items, MtRandom& random) {
    using T = std::ranges::range_value_t<R>;
    if constexpr (std::ranges::sized_range<R> && std::ranges::forward_range<R>) {
        const auto n = static_cast<std::size_t>(std::ranges::size(items));
        if (n == 0) return std::nullopt;
        auto it = std::ranges::next(std::ranges::begin(items),
                                    static_cast<std::ranges::range_difference_t<R>>(RandomIndex(n, random)));
        return T(*it);
    } else {
        // Not indexable: take the elements first, in enumeration order.
        std::vector<T> copy;
        for (auto&& item : items) copy.emplace_back(std::forward<decltype(item)>(item));
        if (copy.empty()) return std::nullopt;
        return std::move(copy[RandomIndex(copy.size(), random)]);
    }
}

} // namespace CollectionDetail

// A uniformly drawn element: one draw of random for two or more elements,
// none for one. ArgumentError for an empty sequence. Indexable and sized
// sequences are used in place; others are copied first.
template <std::ranges::input_range R>
std::ranges::range_value_t<R> RandomElement(R&& items, MtRandom& random) {
    auto element = CollectionDetail::RandomElement(std::forward<R>(items), random);
    if (!element) CollectionDetail::ThrowEmptySequence();
    return std::move(*element);
}

// As RandomElement, but nothing (and no draw) for an empty sequence.
template <std::ranges::input_range R>
std::optional<std::ranges::range_value_t<R>> RandomElementOrDefault(R&& items, MtRandom& random) {
    return CollectionDetail::RandomElement(std::forward<R>(items), random);
}

} // namespace Veltor
