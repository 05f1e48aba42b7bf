#pragma once

// A value built by a delegate on its first read and kept from then on:
// later reads return the same value without calling the delegate again. A
// delegate that throws leaves the value unbuilt, so the next read tries
// again. Not for sharing between threads.

#include "Veltor.Game/Support/Errors.h"

#include <functional>
#include <optional>
#include <utility>

namespace Veltor {

template <class T>
class LazyValue {
public:
    // ArgumentNullError for an empty delegate.
    explicit LazyValue(std::function<T()> build) : build_(std::move(build)) {
        if (!build_) throw ArgumentNullError("build");
    }

    bool IsBuilt() const noexcept { return value_.has_value(); }
    const T& Value() {
        if (!value_) value_.emplace(build_());
        return *value_;
    }

private:
    std::function<T()> build_;
    std::optional<T> value_;
};

} // namespace Veltor
