#pragma once

// A value computed through a callback and handed out once: a read computes
// it unless a fresh one is waiting, returns it and marks it used, so the
// next read computes again. Compute() readies a fresh value ahead of a read.

#include "Veltor.Game/Support/Errors.h"

#include <functional>
#include <optional>
#include <utility>

namespace Veltor {

template <class T>
class RecomputedValue {
public:
    explicit RecomputedValue(std::function<T()> compute) : compute_(std::move(compute)) {
        if (!compute_) throw ArgumentNullError("compute");
    }

    void Compute() {
        value_ = compute_();
        present_ = true;
    }
    bool IsPresent() const noexcept { return present_; }
    T Read() {
        if (!present_) Compute();
        present_ = false;
        return *value_;
    }

private:
    std::function<T()> compute_;
    std::optional<T> value_;
    bool present_ = false;
};

// The value of an optional; InvalidOperationError when it has none.
template <class T>
const T& RequiredValue(const std::optional<T>& value) {
    if (!value) throw InvalidOperationError("The value is not present.");
    return *value;
}

} // namespace Veltor
