#pragma once

// Lazy sequences that draw from a rules generator: an endless random walk
// over cells and a Fisher-Yates shuffle that draws only for the elements it
// yields. Both draw from the generator given, in a fixed order, so every
// participant takes the same steps. The generator must outlive the
// enumeration.

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/Generator.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Veltor::Common {

// Steps from start (not yielded) to a random neighbour at every step: dx then
// dy each from -1..1, both drawn again while both are 0. Never ends.
Generator<PackedCell> RandomWalk(PackedCell start, MtRandom& random);

// The source's elements in a random order. The source is copied when the
// first element is asked for; element i swaps with i + Next(n - i), and the
// last element comes without a draw. n elements draw n - 1 times.
template <class T>
Generator<T> ShuffleSequence(std::vector<T> source, MtRandom& random) {
    const int32_t n = static_cast<int32_t>(source.size());
    for (int32_t i = 0; i < n - 1; ++i) {
        int32_t k = random.Next(n - i);
        std::swap(source[static_cast<std::size_t>(i)], source[static_cast<std::size_t>(i + k)]);
        co_yield source[static_cast<std::size_t>(i)];
    }
    if (n > 0) co_yield source[static_cast<std::size_t>(n - 1)];
}

// Whether the set holds any of the elements, tested in order, stopping at
// the first hit. NullReferenceError for a null set unless there is nothing
// to test.
template <class Set, class T>
bool AnyElementInSet(const Set* set, std::span<const T> elements) {
    if (elements.empty()) return false;
    if (set == nullptr) throw NullReferenceError();
    for (const T& e : elements)
        if (set->contains(e)) return true;
    return false;
}

} // namespace Veltor::Common
