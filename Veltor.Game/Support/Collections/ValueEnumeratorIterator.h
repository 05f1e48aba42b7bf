#pragma once

// The input iterator of a value-type enumerator (a class with MoveNext() and
// Current()), holding the enumerator itself, so that range-for walks a
// sequence whose enumerator is a plain value without allocating:
//
//     ValueEnumeratorIterator<Enumerator> begin() const { return ValueEnumeratorIterator(GetEnumerator()); }
//     EnumeratorSentinel end() const noexcept { return {}; }

#include "Veltor.Game/Support/Collections/EnumeratorIterator.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace Veltor {

template <class Enumerator>
class ValueEnumeratorIterator {
public:
    using value_type = std::remove_cvref_t<decltype(std::declval<const Enumerator&>().Current())>;
    using difference_type = std::ptrdiff_t;

    // Moves to the first element.
    explicit ValueEnumeratorIterator(Enumerator enumerator) : enumerator_(std::move(enumerator)) {
        ended_ = !enumerator_.MoveNext();
    }

    value_type operator*() const { return enumerator_.Current(); }
    ValueEnumeratorIterator& operator++() {
        ended_ = !enumerator_.MoveNext();
        return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const ValueEnumeratorIterator& it, EnumeratorSentinel) noexcept { return it.ended_; }

private:
    Enumerator enumerator_;
    bool ended_ = false;
};

} // namespace Veltor
