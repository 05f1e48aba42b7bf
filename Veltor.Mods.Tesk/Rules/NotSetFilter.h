#pragma once

// The negation of a component's shared test, as a filter of the shared
// sequence operations: it keeps what the test does not accept. The test
// captures nothing, so the filter is a value of no state.

#include <utility>

namespace Veltor::Tesk {

template <auto Test>
struct NotSetFilter {
    template <class T>
    bool operator()(T&& value) const {
        return !Test(std::forward<T>(value));
    }
};

} // namespace Veltor::Tesk
